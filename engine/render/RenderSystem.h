#pragma once
// The render pass and the trigger pass, as frame systems of the engine.
//
// Each frame the render pass draws every active camera in ascending depth
// (the lowest camera's background colour clears the frame), each showing the
// world renderers in sortingOrder, then far-to-near z, then hierarchy order;
// then every registered DrawRoot (the UI canvases) in ascending sort key; the
// engine's GUI pass (onGUI draws) follows on top of everything.
#include "engine/core/Engine.h"
#include "engine/render/Collider2D.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderSystem : public FrameSystem {
  public:
    void afterUpdate(Engine& engine) override;
    void draw(Engine& engine, RenderBackend& renderer) override;

    // World renderers drawn in the last frame (over all cameras).
    int renderersDrawnLastFrame() const { return renderersDrawn_; }

    // Called during this frame's update by a component that will draw an
    // opaque picture over the whole screen, in front of the world and the UI
    // (a fader at full black): this frame draws neither, since nothing of them
    // would show. Texts are not rasterised and pictures not uploaded for a
    // frame that hides them. Holds only while `by` stays active and enabled.
    void coverScreen(Engine& engine, Component& by);
    // True when the last frame drew neither the world nor the UI.
    bool coveredLastFrame() const { return coveredLastFrame_; }

  private:
    int renderersDrawn_ = 0;
    Ref<Component> cover_;
    long long coverFrame_ = -1;
    bool coveredLastFrame_ = false;
};

class TriggerSystem : public FrameSystem {
  public:
    void afterUpdate(Engine& engine) override;

  private:
    struct Pair {
        Ref<Collider2D> a, b;
    };
    std::vector<Pair> touching_;
};

// Adds both systems once (a second call adds nothing).
void installRenderSystems(Engine& engine);

namespace gui {

// Draws a texture over the whole screen from an onGUI hook: a lower depth is
// drawn later (on top); the colour tints it, alpha included.
void drawTexture(Engine& engine, Gui& gui, Texture& texture, Color color, int depth);

}  // namespace gui

}  // namespace engine
