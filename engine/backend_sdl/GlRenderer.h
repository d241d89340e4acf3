#pragma once
// The OpenGL ES 2 renderer: textures, a sprite batcher and the effect shaders.
//
// Quads are collected into one vertex buffer; consecutive quads that share
// texture, material (and its property values), clip rectangle and blending go
// out in one draw call (GlBatcher). Colours are straight (not premultiplied)
// alpha throughout: textures are uploaded as decoded, the shaders output
// straight colour and blending is source-alpha over.
//
// A frame's quads are recorded and drawn at endFrame, where they are compared
// with the last frame's (FrameDamage): only the rectangles whose draws differ
// are drawn again, scissored, and a frame that differs in nothing draws
// nothing and is not swapped. That needs the last frame's pixels, kept where
// GlWindowFrames says; without them a changed frame is drawn whole.
#include <memory>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/FrameDamage.h"
#include "engine/backend_sdl/GlApi.h"
#include "engine/backend_sdl/GlBatcher.h"
#include "engine/backend_sdl/GlPrograms.h"
#include "engine/backend_sdl/GlTextures.h"
#include "engine/backend_sdl/GlWindowFrames.h"

namespace engine::sdl {

// Not copyable: it owns the GL objects through its parts.
class GlRenderer : public RenderBackend {
  public:
    // Needs a current OpenGL ES 2 context; check ok() afterwards.
    GlRenderer();
    ~GlRenderer() override;

    bool ok() const { return ok_; }

    TextureId createTexture(const platform::Image& image) override;
    void updateTexture(TextureId id, const platform::Image& image) override;
    void destroyTexture(TextureId id) override;
    void beginFrame(int width, int height, Color clear) override;
    void drawQuad(const DrawQuad& quad) override;
    void endFrame() override;
    platform::Image readPixels() override;
    int drawCallsLastFrame() const override { return drawCallsLastFrame_; }

    // The window calls this just before swapping buffers and swaps only when
    // it returns true: when the last frame changed anything, or the window
    // lost its picture (invalidateWindow). Where no frame is kept, the back
    // buffer is gone after the swap, so readPixels() then returns the copy
    // taken here when keepFrames is set (and nothing otherwise).
    bool beforeSwap();
    // Whether the next beforeSwap asks for a swap.
    bool swapPending() const { return windowStale_; }
    void setKeepFrames(bool keep) { frames_->setKeepCopies(keep); }
    // The window was uncovered or resized: the next swap shows the whole frame.
    void invalidateWindow();

    // On (the default): frames redraw only what changed and unchanged frames
    // draw nothing. Off: every frame is drawn whole into the window and
    // swapped, as benchmarks of the full fill want.
    void setPartialRedraw(bool on);
    using Probe = GlWindowFrames::Probe;
    using Keep = GlWindowFrames::Keep;
    Probe windowProbe() const { return frames_->probe(); }
    // Says whether the window keeps its frame instead of finding out (tests
    // of either way on one window); the next frame is drawn whole.
    void setWindowKeepsFrame(bool keeps);
    Keep keep() const { return keep_; }
    // The rectangles drawn in the last finished frame: none when it changed
    // nothing, the whole screen when it was drawn whole.
    const std::vector<RectI>& lastDamage() const { return lastDamage_; }
    bool lastFrameDrawnWhole() const { return lastWhole_; }
    // Draws the last finished frame again, whole, where it is kept, and
    // returns its pixels: what drawing only the changed rectangles must have
    // left there (tests and screenshots compare the two).
    platform::Image redrawWhole();
    // Waits until the GPU has finished the frame (benchmarks).
    void finish();

    int textureCount() const { return textures_->count(); }

  private:
    // Draws the damaged rectangles of the frame just recorded where keep says.
    void draw(const FrameDamage& damage, Keep keep);

    GlApi gl_;
    bool ok_ = false;
    GlPrograms programs_;
    std::unique_ptr<GlTextures> textures_;
    std::unique_ptr<QuadBatcher> batcher_;
    std::unique_ptr<GlWindowFrames> frames_;

    bool inFrame_ = false;
    int width_ = 0, height_ = 0;
    int drawCallsLastFrame_ = 0;

    // The frame being recorded, and the one the kept frame (or, without it,
    // the window) shows.
    std::vector<QuadRecord> frame_, shown_;
    Color clear_, shownClear_;
    bool shownValid_ = false;  // shown_ describes the pixels of the kept frame
    int shownW_ = 0, shownH_ = 0;
    bool partial_ = true;
    bool windowStale_ = true;  // the window does not show the kept frame yet
    Keep keep_ = Keep::Whole;
    std::vector<RectI> lastDamage_;
    bool lastWhole_ = false;
    std::vector<TextureId> deferredDeletes_;  // asked for during a frame
};

}  // namespace engine::sdl
