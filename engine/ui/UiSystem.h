#pragma once
// Draws the engine's canvases and answers which graphic lies under a screen
// point. Drawing order and tap order are the same list: root canvases (and
// canvases that override sorting) by ascending sort order, ties in hierarchy
// order; inside a canvas, graphics in hierarchy order. Later means on top.
// Particle systems on UI elements are drawn in the same order (after the
// graphics of their own object); they never catch taps.
//
// Install it with installUi (engine/input/EventSystem.h), which also installs
// Input and the EventSystem. It registers itself as a DrawRoot, so the render
// pass draws the UI after the world.
#include <optional>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One thing a canvas draws: a graphic, or (graphic null) a particle system.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    ParticleSystem* particles = nullptr;
    bool topLayer = false;       // part of a top layer canvas
    float alpha = 1;             // product of the alpha groups above it
    bool clipped = false;        // inside a RectMask
    RectF clip;                  // screen pixels, y up
    bool blocksRaycasts = true;  // no alpha group above turns taps off
};

class UiSystem : public FrameSystem, public DrawRoot {
  public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    // Lays out every canvas and lists what is drawn, bottom first (top layer
    // canvases last).
    std::vector<UiDrawItem> collect();
    // The topmost graphic that catches taps at a screen point (pixels, y up).
    Graphic* raycast(Vec2 screen);

    // DrawRoot: lays out and draws every canvas of the engine but those on
    // the top layer.
    void drawRoot(DrawContext& context) override;
    int drawSortKey() const override { return 0; }
    // The top layer canvases, after the immediate-mode overlay.
    void drawTop(Engine& engine, RenderBackend& renderer) override;

    Engine& engine() const { return engine_; }

  private:
    void drawItems(DrawContext& context, bool topLayer);

    Engine& engine_;
    // What draw() collected this frame; drawTop draws its top layer part.
    std::vector<UiDrawItem> frameItems_;
};

// The centre of a UI element's rectangle on the screen: pixels with the origin
// at the bottom-left (y up), or framebuffer pixels (origin top-left, y down).
// Nothing when the object is no UI element under an active canvas.
std::optional<Vec2> screenCentreOf(Object& object);
std::optional<Vec2> framebufferCentreOf(Object& object);

}  // namespace engine
