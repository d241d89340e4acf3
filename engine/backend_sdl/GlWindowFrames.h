#pragma once
// Where the renderer keeps the last frame, so that the next one needs only
// its changes drawn: in the window's own back buffer when it still holds the
// frame after a swap (Mesa's software renderer under X and on EGL pbuffers,
// found from the first frames shown), else in an offscreen framebuffer copied
// whole to the window before each swap that shows a change, else nowhere
// (every changed frame is drawn whole).
#include <array>
#include <cstdint>

#include "engine/backend/Backend.h"
#include "engine/backend_sdl/GlApi.h"
#include "engine/backend_sdl/GlBatcher.h"
#include "engine/backend_sdl/GlTextures.h"

namespace engine::sdl {

class GlWindowFrames {
  public:
    // Whether the window's back buffer still holds the last frame after a
    // swap. Not known when the window opens: a few pixels read back around
    // the swaps of the first frames drawn whole tell.
    enum class Probe { Unknown, Keeps, Loses };
    // Where the last frame was kept: drawn whole (nothing kept), in the
    // offscreen framebuffer, or in the window's own back buffer.
    enum class Keep { Whole, Offscreen, Window };

    // Needs a current context; reads which framebuffer is the window's.
    GlWindowFrames(GlApi& gl, GlTextures& textures, QuadBatcher& batcher);
    ~GlWindowFrames();
    GlWindowFrames(const GlWindowFrames&) = delete;
    GlWindowFrames& operator=(const GlWindowFrames&) = delete;

    Probe probe() const { return probe_; }
    void setProbe(Probe probe);
    // Where a frame of this size is kept, making the offscreen one if needed;
    // Whole while the probe has not told or partial redraw is off.
    Keep keepFor(bool partial, int width, int height);
    // After the swap of a frame drawn whole: does the back buffer still hold it?
    void checkAfterSwap(int width, int height);
    // Binds the framebuffer a frame kept there is drawn into.
    void bindFor(Keep keep);
    // A frame was drawn where keep says (false: drawn to the kept frame only).
    void drawn(Keep keep) { readable_ = keep != Keep::Offscreen; }
    // Just before a swap that shows the frame kept there.
    void beforeSwap(Keep keep, bool partial, int width, int height);
    // The pixels of the last frame, top row first: from the offscreen frame,
    // the back buffer while it holds it, or the copy taken before the swap.
    platform::Image read(Keep keep, int width, int height);
    // Whether beforeSwap copies the back buffer for read() after the swap.
    void setKeepCopies(bool keep) { keepCopies_ = keep; }

  private:
    using Samples = std::array<std::uint32_t, 5>;
    Samples readSamples(int width, int height);
    bool makeFrameBuffer(int width, int height);
    void freeFrameBuffer();
    void copyToWindow(int width, int height);
    platform::Image readBound(int width, int height);

    GlApi& gl_;
    GlTextures& textures_;
    QuadBatcher& batcher_;
    GLuint windowFbo_ = 0;  // the window's own framebuffer (0 on most systems)

    Probe probe_ = Probe::Unknown;
    bool probeArmed_ = false;  // the samples of the frame just swapped are in probeShown_
    Samples probeShown_{}, probeBefore_{};
    int probeConfirmed_ = 0;  // swaps after which the back buffer still held a new frame
    int swapsSeen_ = 0;       // swaps of frames drawn whole while the probe had not told

    GLuint fbo_ = 0;  // the kept frame, 0 when there is none
    TextureId fboTexture_ = 0;
    int fboW_ = 0, fboH_ = 0;
    bool fboFailed_ = false;  // tried once and could not: draw to the window

    bool readable_ = false;  // the back buffer still holds the last frame
    bool keepCopies_ = false;
    platform::Image copy_;
};

}  // namespace engine::sdl
