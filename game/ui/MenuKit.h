#pragma once
// Building blocks of the menu scenes: art kit pictures, UI elements, framed
// dialogs, buttons with a face for each state (normal, under the mouse,
// pressed) and texts bound to terms. Layout units are those of a 1280 x 720
// canvas with the origin at its centre.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/ui/SceneKit.h"
#include "game/ui/UiPictures.h"

namespace game::menukit {

inline constexpr engine::Color kInk{0.36f, 0.22f, 0.10f, 1};
inline constexpr engine::Color kGold{1.0f, 0.86f, 0.50f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// A picture of the UI art kit (kit::uiSprite).
std::shared_ptr<engine::Sprite> sprite(const std::string& name);

// Decodes the pictures (and the lighter hover copies of the button faces among
// them) on a few worker threads at once (UiPictures::preload); sprite() and
// faces() then find them. Keep the result alive while the scene is built.
using Preloaded = ui::Preloaded;
Preloaded preload(const std::vector<std::string>& names, const std::vector<std::string>& faces);

// The faces of a button: the art kit's normal and pressed pictures, and a
// lighter copy of the normal one for the mouse hovering over it.
struct Faces {
    std::shared_ptr<engine::Sprite> normal, hover, pressed;
};
Faces faces(const std::string& normal, const std::string& pressed);

using kit::element;
using kit::image;
using kit::text;

engine::Object* stretched(engine::Object& parent, const std::string& name);
// A text showing a term in the menu language, shrunk by whole words to fit
// its box (from `size` down to `minSize`).
engine::Text* termText(engine::Object& o, const std::string& term, int size, engine::Color color,
                       int minSize = 12);
// A text with a soft dark copy behind it, for captions over pictures.
engine::Text* shadowedTerm(engine::Object& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const std::string& term, int textSize,
                           engine::Color color);

// A button whose faces swap with its state.
engine::Button* button(engine::Object& o, const Faces& f);
// A wide button with a caption bound to a term.
engine::Button* captionButton(engine::Object& parent, const std::string& name,
                              engine::Vec2 position, engine::Vec2 size, const Faces& f,
                              const std::string& term);
// A round icon button with a small caption under it.
engine::Button* iconButton(engine::Object& parent, const std::string& name, engine::Vec2 position,
                           float size, const Faces& f, const std::string& captionTerm);

// The same, calling `handler` of `target` on each click (kit::bindClick).
template <class T>
engine::Button* button(engine::Object& o, const Faces& f, T* target, void (T::*handler)()) {
    engine::Button* b = button(o, f);
    kit::bindClick(*b, target, handler);
    return b;
}
template <class T>
engine::Button* captionButton(engine::Object& parent, const std::string& name,
                              engine::Vec2 position, engine::Vec2 size, const Faces& f,
                              const std::string& term, T* target, void (T::*handler)()) {
    engine::Button* b = captionButton(parent, name, position, size, f, term);
    kit::bindClick(*b, target, handler);
    return b;
}
template <class T>
engine::Button* iconButton(engine::Object& parent, const std::string& name, engine::Vec2 position,
                           float size, const Faces& f, const std::string& captionTerm, T* target,
                           void (T::*handler)()) {
    engine::Button* b = iconButton(parent, name, position, size, f, captionTerm);
    kit::bindClick(*b, target, handler);
    return b;
}

// Anchors a UI element to a corner of its parent (`corner` (0, 1) is the top
// left, (1, 1) the top right) with its centre `inset` units in from both
// edges, so it keeps to that corner whatever the screen's shape.
void pinToCorner(engine::Object& o, engine::Vec2 corner, engine::Vec2 inset);

// A framed cream panel with a gold ribbon carrying its title; `title` is a
// term (empty: no ribbon).
engine::Object* panel(engine::Object& parent, const std::string& name, engine::Vec2 position,
                      engine::Vec2 size, const std::string& title);

// The states of a popup's animation: "Open" fades it in and pops `box` out,
// "Closing" fades it out and then calls `closed`. The caller adds the
// transitions between them (and a state before "Open" if it needs one).
void popupStates(engine::Animator& anim, engine::Object* box, std::function<void()> closed);

}  // namespace game::menukit
