#pragma once
// Small builders for full-screen layers drawn above everything (the top
// layer of the UI): a canvas, elements placed in its 1280 x 720 reference
// units (origin at the centre), pictures, texts and buttons.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace overlayui {

// A persistent-free top-level object with a top layer canvas of the given
// order and a scaler for 1280 x 720, halfway between fitting width and height.
engine::Object* topLayer(engine::Engine& engine, const std::string& name, int sortOrder);
// A child element at a position (reference units, from the parent's centre).
engine::Object* element(engine::Object& parent, const std::string& name, engine::Vec2 position,
                        engine::Vec2 size);
// Stretches an element over its parent.
void stretch(engine::Object& o);
engine::Image* picture(engine::Object& o, std::shared_ptr<engine::Sprite> sprite,
                       engine::Color color = {1, 1, 1, 1}, bool catchesTaps = false);
engine::Text* label(engine::Object& o, const std::string& text, int size, engine::Color color,
                    bool bold = false);
// A button on the element's picture, tinted when pressed.
engine::Button* button(engine::Object& o, std::function<void()> onClick);
// A picture of the UI art kit ("ui/<name>.png"); null when it is missing, so
// the element shows in plain colour.
std::shared_ptr<engine::Sprite> kitSprite(const std::string& name);

}  // namespace overlayui
