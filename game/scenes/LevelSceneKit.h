#pragma once
// The level scene's builder, in parts: the building blocks its parts share,
// and the dialogs and object templates built in files of their own.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widgets.h"
#include "game/level/Level.h"
#include "game/ui/SceneKit.h"

namespace game::levelscene {

using engine::Color;
using engine::Object;
using engine::Vec2;
using Sprite = std::shared_ptr<engine::Sprite>;

// Layout in canvas reference units (1280 x 720, origin at the centre).
constexpr Vec2 kPictureCentre{-104, -24};
constexpr Vec2 kPictureSize{1024, 576};  // the 2048 x 1152 picture at half size
constexpr Vec2 kColumnCentre{524, -24};
constexpr Vec2 kColumnSize{150, 440};
constexpr Color kInk{0.36f, 0.22f, 0.10f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.45f, 1};
constexpr Color kWhite{1, 1, 1, 1};
// The found effect's tint (0.5 leaves it as drawn): a warmer gold.
constexpr Color kFoundTint{0.56f, 0.46f, 0.24f, 1};

// A button's two faces.
struct Faces {
    Sprite normal, pressed;
};

Faces faces(const std::string& normal, const std::string& pressed);

// The pictures the scene's dialogs share.
struct DialogArt {
    Sprite frame = kit::uiSprite("panel_dialog");
    Sprite bannerWin = kit::uiSprite("banner_win");
    Sprite bannerLose = kit::uiSprite("banner_lose");
    Faces wide = faces("button_wide", "button_wide_pressed");
    Faces green = faces("button_wide_green", "button_wide_green_pressed");
};

// A wide button with a translated caption, calling `handler` of `target`.
template <typename T>
engine::Button* wideButton(Object& parent, const std::string& name, Vec2 position,
                           const std::string& term, const Faces& look, T* target,
                           void (T::*handler)()) {
    Object* o = kit::element(parent, name, position, {190, 60});
    auto* b = kit::spriteButton(*o, look.normal, look.pressed);
    kit::termText(*kit::element(*o, "text", {0, 2}, {170, 46}), term, 26, kWhite);
    kit::bindClick(*b, target, handler);
    return b;
}

// A full-screen element over its parent.
Object* overlay(Object& parent, const std::string& name);

// A dialog over the dimmed screen: a framed panel with a title ribbon and a
// caption; inactive until its part of the game shows it. Its full-screen
// image catches every tap, so nothing beneath it (the picture's items above
// all) can be tapped while it shows.
Object* dialog(Object& canvas, const std::string& name, const Sprite& frame, const Sprite& ribbon,
               const std::string& caption);

// An emitter of soft sparks on a UI element, in canvas units (the title's
// decoration, the hint marker's glints).
engine::ParticleSystem* sparks(Object& o, const std::shared_ptr<engine::Sprite>& dot, Color color,
                               float radius, float size);

// The overlays the pause, defeat, victory, hint and rating logic show, in
// drawing order.
void buildDialogs(Object& canvas, Level* level);

// The templates the level instantiates: items, panel entries, the found
// effect, the hint marker and the penalty pop-up.
void buildTemplates(Level* level, const Sprite& particle);

}  // namespace game::levelscene
