#include "game/scenes/LevelSceneKit.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace game::levelscene {

using kit::bindClick;
using kit::element;
using kit::image;
using kit::ribbonTitleWidth;
using kit::spriteButton;
using kit::termText;
using kit::text;
using kit::uiSprite;

Faces faces(const std::string& normal, const std::string& pressed) {
    return {uiSprite(normal), uiSprite(pressed)};
}

// A full-screen element over its parent.
Object* overlay(Object& parent, const std::string& name) {
    Object* o = element(parent, name, {0, 0}, {0, 0});
    engine::stretchToParent(*o);
    return o;
}

// A dialog over the dimmed screen: a framed panel with a title ribbon and a
// caption; inactive until its part of the game shows it. Its full-screen
// image catches every tap, so nothing beneath it (the picture's items above
// all) can be tapped while it shows.
Object* dialog(Object& canvas, const std::string& name, const Sprite& frame, const Sprite& ribbon,
               const std::string& caption) {
    Object* o = element(canvas, name, {0, 0}, {1280, 720});
    engine::stretchToParent(*o);
    image(*o, nullptr, {0, 0, 0, 0}, true);  // keeps taps away from the picture
    Object* panel = element(*o, "panel_dialog", {0, -10}, {460, 332});
    image(*panel, frame);
    constexpr float kRibbonWidth = 420;
    if (ribbon) {
        Object* band = element(*o, "banner", {0, 150}, {kRibbonWidth, 115});
        image(*band, ribbon);
    }
    Object* title = element(*o, "text_title", {0, ribbon ? 155.0f : 60.0f},
                            {ribbon ? ribbonTitleWidth(kRibbonWidth) : 380.0f, 60});
    if (caption.empty()) {
        text(*title, "", 34, {1, 1, 1, 1}, true);
    } else {
        termText(*title, caption, 34, ribbon ? Color{1, 1, 1, 1} : kInk);
    }
    o->setActive(false);
    return o;
}

// An emitter of soft sparks on a UI element, in canvas units (the title's
// decoration, the hint marker's glints).
engine::ParticleSystem* sparks(Object& o, const std::shared_ptr<engine::Sprite>& dot, Color color,
                               float radius, float size) {
    auto* ps = o.addComponent<engine::ParticleSystem>();
    ps->emissionRate = 24;
    ps->startLifetime = 1.6f;
    ps->startSpeed = 35;
    ps->startSize = size;
    ps->emitterRadius = radius;
    ps->gravity = {0, 10};
    if (dot) ps->texture = dot->texture;
    ps->setStartColor(color);
    return ps;
}

}  // namespace game::levelscene
