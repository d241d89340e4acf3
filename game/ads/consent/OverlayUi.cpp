/*
 * Sets up the canvas, labels and buttons of layers drawn above the rest of the UI. topLayer makes
 * the root, and label and button then add their components to objects placed below it.
 */
#include "game/ads/consent/OverlayUi.h"

#include "engine/ui/Layout.h"
#include "game/scenes/SceneKit.h"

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

engine::Text* label(engine::Object& o, const std::string& text, int size, engine::Color color,
                    bool bold) {
    engine::Text* t = game::kit::text(o, text, size, color, bold);
    t->language = "en";
    return t;
}

engine::Button* button(engine::Object& o, std::function<void()> onClick) {
    auto* b = o.addComponent<engine::Button>();
    // Only a picture already on the object is connected, so add the image before calling this.
    // Without one the button gets no target graphic, and nothing here makes the object catch taps.
    if (auto* g = o.getComponent<engine::Image>()) {
        g->raycastTarget = true;
        b->targetGraphic = engine::Ref<engine::Graphic>(g);
    }
    b->onClick.add(std::move(onClick));
    return b;
}

}  // namespace overlayui
