#pragma once
// An orthographic 2D camera. orthographicSize is half the visible height in
// world units; the visible width follows from the screen's aspect. The world
// is y up; the camera looks at its own x, y (its rotation is not used).
#include "engine/core/Component.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color backgroundColor{0, 0, 0, 1};
    // Cameras draw in ascending depth; the lowest one's background clears the
    // frame, the others draw over it.
    int depth = 0;

    // World to framebuffer pixels (origin top-left, y down) for a screen size.
    Affine worldToScreen(int screenWidth, int screenHeight) const;
    Vec2 worldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const;
    Vec2 screenToWorldPoint(Vec2 pixels, int screenWidth, int screenHeight) const;
    // World units per pixel for this screen height.
    float unitsPerPixel(int screenHeight) const;

    // The active cameras in drawing order.
    static std::vector<Camera*> allInOrder(const Engine& engine);
    // The camera drawn first (lowest depth), or nullptr.
    static Camera* main(const Engine& engine);
};

}  // namespace engine
