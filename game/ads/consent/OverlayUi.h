#pragma once
// What full-screen layers drawn above everything (the top layer of the UI)
// add to the scene kit: the layer's canvas, English labels and plain buttons.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace overlayui {

// A top-level object with a top layer canvas of the given order and a scaler
// for 1280 x 720, halfway between fitting width and height.
engine::Object* topLayer(engine::Engine& engine, const std::string& name, int sortOrder);
// A text in English (these layers are not translated).
engine::Text* label(engine::Object& o, const std::string& text, int size, engine::Color color,
                    bool bold = false);
// A button on the element's picture (which then catches taps), tinted when pressed.
engine::Button* button(engine::Object& o, std::function<void()> onClick);

}  // namespace overlayui
