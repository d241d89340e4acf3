/*
 * Creates the basic elements that scene builders put together. A builder makes an element under a
 * parent, then passes it to the other functions, which add components to that same object and
 * return them for further settings. Pictures come from the shared cache, and translated texts get
 * their wording from a LocalizedText component beside the text.
 */
#include "game/ui/SceneKit.h"

#include "game/services/LocalizedText.h"
#include "game/ui/UiPictures.h"

namespace game::kit {

std::shared_ptr<engine::Sprite> uiSprite(const std::string& name) {
    return ui::uiPictures().sprite(name);
}

engine::Object* element(engine::Object& parent, const std::string& name, engine::Vec2 position,
                        engine::Vec2 size) {
    engine::Object* o = parent.addChild(name);
    auto& r = o->transform().rect();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

engine::Image* image(engine::Object& o, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                     bool catchesTaps) {
    auto* i = o.addComponent<engine::Image>();
    i->sprite = std::move(sprite);
    i->color = color;
    // Off by default, so decorative pictures do not take taps meant for what lies beneath them.
    i->raycastTarget = catchesTaps;
    return i;
}

engine::Text* text(engine::Object& o, const std::string& s, int size, engine::Color color,
                   bool bold) {
    auto* t = o.addComponent<engine::Text>();
    t->setText(s);
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    return t;
}

engine::Text* termText(engine::Object& o, const std::string& term, int size, engine::Color color) {
    // Starts empty; LocalizedText fills it in when it is created or enabled. Both components must
    // be on the same object, because LocalizedText looks there for its text.
    auto* t = text(o, "", size, color, true);
    t->bestFit = true;
    t->minSize = 12;
    t->maxSize = size;
    o.addComponent<LocalizedText>()->term = term;
    return t;
}

engine::Button* spriteButton(engine::Object& o, const std::shared_ptr<engine::Sprite>& normal,
                             const std::shared_ptr<engine::Sprite>& pressed) {
    auto* face = image(o, normal, {1, 1, 1, 1}, true);
    auto* b = o.addComponent<engine::Button>();
    b->targetGraphic = engine::Ref<engine::Graphic>(face);
    b->transition = engine::Selectable::Transition::SpriteSwap;
    b->normalSprite = normal;
    // No separate hover face here, unlike menukit::button; only pressing changes the picture.
    b->highlightedSprite = normal;
    b->pressedSprite = pressed;
    b->selectedSprite = normal;
    b->disabledSprite = normal;
    return b;
}

}  // namespace game::kit
