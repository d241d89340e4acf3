#pragma once
// Small building blocks the scene builders share: UI elements, images, texts,
// sprite buttons, pictures of the UI art kit, and binding a button to a
// handler of a component.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace game::kit {

// A picture of the UI art kit ("ui/<name>.png", drawn at twice the layout
// size), shared by every element showing it (see UiPictures); null when the
// resource is missing, so the element shows as a plain rectangle.
std::shared_ptr<engine::Sprite> uiSprite(const std::string& name);

// A child UI element at `position` (from the parent's centre) of `size`.
engine::Object* element(engine::Object& parent, const std::string& name, engine::Vec2 position,
                        engine::Vec2 size);

engine::Image* image(engine::Object& o, std::shared_ptr<engine::Sprite> sprite,
                     engine::Color color = {1, 1, 1, 1}, bool catchesTaps = false);

engine::Text* text(engine::Object& o, const std::string& s, int size, engine::Color color,
                   bool bold = false);

// A bold text showing a term of the localization table in the menu language,
// shrunk to fit down to 12.
engine::Text* termText(engine::Object& o, const std::string& term, int size, engine::Color color);

// The art kit's ribbons ("banner_win", "banner_lose") draw their flat face
// between 13 % and 87 % of the picture's width, the folded tails outside it:
// a title written on a ribbon this wide keeps to the face, clear of the folds.
inline float ribbonTitleWidth(float ribbonWidth) {
    return 0.70f * ribbonWidth;
}

// An image with a button whose faces swap on press.
engine::Button* spriteButton(engine::Object& o, const std::shared_ptr<engine::Sprite>& normal,
                             const std::shared_ptr<engine::Sprite>& pressed);

// Calls `handler` of `target` on every click, for as long as the target lives.
template <typename T>
void bindClick(engine::Button& button, T* target, void (T::*handler)()) {
    button.onClick.add([ref = engine::Ref<T>(target), handler] {
        if (T* t = ref.get()) (t->*handler)();
    });
}

}  // namespace game::kit
