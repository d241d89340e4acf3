#pragma once
// The immediate-mode overlay: components draw in onGUI, after the scene.
//
// Draws are collected during the GUI pass and drawn in depth order at its end:
// a lower depth is drawn later, so it lies on top (depth -1000 covers depth 0).
// Within one depth, draws keep their call order.
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/Math.h"

namespace engine {

class Gui {
  public:
    struct Draw {
        int depth = 0;
        RectF rect;  // framebuffer pixels, origin top-left
        TextureId texture = 0;
        Color color;
    };

    Gui(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

    // Depth of the draws that follow; set it in every onGUI that cares.
    int depth = 0;

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // A texture (0: plain colour) over a rectangle of the screen, tinted.
    void drawTexture(RectF pixels, TextureId texture, Color color = {}) {
        draws_.push_back({depth, pixels, texture, color});
    }
    // The same over the whole screen.
    void drawFullScreen(TextureId texture, Color color = {}) {
        drawTexture({0, 0, float(width_), float(height_)}, texture, color);
    }

    const std::vector<Draw>& draws() const { return draws_; }
    // Sorts by depth (stable) and hands every draw to the renderer as a quad,
    // but for draws of no alpha, which would show nothing.
    void flush(RenderBackend& renderer);

  private:
    int width_, height_;
    std::vector<Draw> draws_;
};

}  // namespace engine
