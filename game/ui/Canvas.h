#pragma once
// The one way the game makes a canvas: a top-level object laid out at the
// reference size 1280 x 720 with the origin at its centre.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace game::ui {

// The layout size every canvas of the game is designed for.
inline constexpr engine::Vec2 kReferenceSize{1280, 720};

struct CanvasOptions {
    int sortOrder = 0;  // canvases draw in ascending order
    // The scaler's blend: 0 fits the width, so screens up to 16:9 (4:3 tablets
    // too) show all of the layout with room above and below; on wider ones the
    // screen adaptation raises it until the height fits. 0.5 meets halfway.
    float matchWidthOrHeight = 0;
    bool topLayer = false;  // drawn above every scene canvas
};

// A top-level object `name` with a canvas and its scaler.
engine::Object* canvas(engine::Engine& e, const std::string& name, CanvasOptions options = {});

}  // namespace game::ui
