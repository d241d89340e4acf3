#include "game/ads/consent/OverlayUi.h"

#include <optional>

#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"

namespace overlayui {

engine::Object* topLayer(engine::Engine& engine, const std::string& name, int sortOrder) {
    engine::Object* root = engine.createObject(name);
    auto* canvas = root->addComponent<engine::Canvas>();
    canvas->topLayer = true;
    canvas->sortOrder = sortOrder;
    auto* scaler = root->addComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    root->rect();
    return root;
}

engine::Object* element(engine::Object& parent, const std::string& name, engine::Vec2 position,
                        engine::Vec2 size) {
    engine::Object* o = parent.addChild(name);
    auto& r = o->rect();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

void stretch(engine::Object& o) {
    auto& r = o.rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
}

engine::Image* picture(engine::Object& o, std::shared_ptr<engine::Sprite> sprite,
                       engine::Color color, bool catchesTaps) {
    auto* i = o.addComponent<engine::Image>();
    i->sprite = std::move(sprite);
    i->color = color;
    i->raycastTarget = catchesTaps;
    return i;
}

engine::Text* label(engine::Object& o, const std::string& text, int size, engine::Color color,
                    bool bold) {
    auto* t = o.addComponent<engine::Text>();
    t->setText(text);
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->language = "en";
    return t;
}

engine::Button* button(engine::Object& o, std::function<void()> onClick) {
    auto* b = o.addComponent<engine::Button>();
    if (auto* g = o.getComponent<engine::Image>()) {
        g->raycastTarget = true;
        b->targetGraphic = engine::Ref<engine::Graphic>(g);
    }
    b->onClick.add(std::move(onClick));
    return b;
}

std::shared_ptr<engine::Sprite> kitSprite(const std::string& name) {
    std::optional<platform::Image> decoded;
    if (auto bytes = platform::readResource("ui/" + name + ".png")) {
        decoded = platform::decodeImage(*bytes);
    }
    if (!decoded) return nullptr;
    return engine::Sprite::create(engine::Texture::create(std::move(*decoded), name));
}

}  // namespace overlayui
