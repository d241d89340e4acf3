#pragma once
// The OpenGL ES 2 renderer: textures, a sprite batcher and the effect shaders.
//
// Quads are collected into one vertex buffer; consecutive quads that share
// texture, material (and its property values), clip rectangle and blending go
// out in one draw call. Colours are straight (not premultiplied) alpha
// throughout: textures are uploaded as decoded, the shaders output straight
// colour and blending is source-alpha over.
//
// A frame's quads are recorded and drawn at endFrame, where they are compared
// with the last frame's (FrameDamage): only the rectangles whose draws differ
// are drawn again, scissored, and a frame that differs in nothing draws
// nothing and is not swapped. That needs the last frame's pixels: where the
// window's back buffer still holds them after a swap (Mesa's software
// renderer under X and on EGL pbuffers, found from the first frames shown)
// changes are drawn straight into it; elsewhere frames are kept in an
// offscreen framebuffer and copied whole to the window before each swap that
// shows a change. Without either, a changed frame is drawn whole.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend_sdl/GlApi.h"
#include "engine/render/Material.h"

namespace engine::sdl {

class GlRenderer : public RenderBackend {
  public:
    // Needs a current OpenGL ES 2 context; check ok() afterwards.
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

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
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
    // The window was uncovered or resized: the next swap shows the whole frame.
    void invalidateWindow();

    // On (the default): frames redraw only what changed and unchanged frames
    // draw nothing. Off: every frame is drawn whole into the window and
    // swapped, as benchmarks of the full fill want.
    void setPartialRedraw(bool on);
    bool partialRedraw() const { return partial_; }
    // Whether the window's back buffer still holds the last frame after a
    // swap (then changes are drawn straight into it) or loses it (then frames
    // are kept in an offscreen framebuffer and copied whole to the window).
    // Not known when the window opens: the first frames that change are
    // drawn whole, and a few pixels read back around their swaps tell.
    enum class Probe { Unknown, Keeps, Loses };
    Probe windowProbe() const { return probe_; }
    // Says it instead (tests of either way on one window); the next frame is
    // drawn whole.
    void setWindowKeepsFrame(bool keeps);
    // Where the last frame was kept: drawn whole (nothing kept), in the
    // offscreen framebuffer, or in the window's own back buffer.
    enum class Keep { Whole, Offscreen, Window };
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

    int textureCount() const { return static_cast<int>(textures_.size()); }

  private:
    struct Vertex {
        float x, y, u, v, lx, ly;
        std::uint8_t r, g, b, a;
    };
    struct TextureInfo {
        GLuint gl = 0;
        int width = 0, height = 0;
        bool opaque = false;        // every pixel has alpha 255
        std::uint32_t version = 0;  // counts uploads: new pixels make a draw differ
    };
    // Everything a batch shares; a change of any of it starts a new batch.
    struct BatchState {
        TextureId texture = 0;
        Effect effect = Effect::Sprite;
        float f0 = 0, f1 = 0;
        Color c0;
        bool additive = false;
        bool blend = true;  // off for opaque pixels: llvmpipe fills them much faster
        bool clipped = false;
        RectI clip;
        bool operator==(const BatchState&) const;
    };
    // One recorded quad: everything that decides its pixels, and where.
    struct Record {
        BatchState state;
        std::uint32_t textureVersion = 0;
        Vertex v[4];
        RectI box;  // pixels it can touch, clipped to its clip rectangle
        bool operator==(const Record&) const;
        const RectI& bounds() const { return box; }
        // Whether it paints every pixel of r with opaque colour.
        bool covers(const RectI& r) const;
    };
    struct Program {
        GLuint id = 0;
        GLint screen = -1, texel = -1, floats = -1, color = -1;
    };

    bool compilePrograms();
    GLuint compile(GLenum type, const char* source);
    BatchState stateFor(const DrawQuad& quad) const;
    void push(const BatchState& state, const Vertex* v);
    void flush();
    // Draws the recorded frame over an area (the whole screen, or a damaged
    // rectangle the scissor holds to when scissored).
    void replay(const std::vector<Record>& draws, const RectI& area, bool scissored);
    bool makeFrameBuffer(int width, int height);
    void freeFrameBuffer();
    void copyFrameToWindow();
    Keep keepFor(int width, int height);
    using Samples = std::array<std::uint32_t, 5>;
    Samples readSamples();
    void checkWindowAfterSwap();
    platform::Image readBackBuffer();

    GlApi gl_;
    bool ok_ = false;
    Program programs_[6];
    GLuint vbo_ = 0, ibo_ = 0;
    GLuint white_ = 0;
    std::unordered_map<TextureId, TextureInfo> textures_;
    TextureId nextId_ = 1;

    std::vector<Vertex> vertices_;
    BatchState batch_;
    bool inFrame_ = false;
    int width_ = 0, height_ = 0;
    int drawCalls_ = 0, drawCallsLastFrame_ = 0;

    bool frameReadable_ = false;  // the back buffer still holds the last frame
    bool keepFrames_ = false;
    platform::Image kept_;

    // The frame being recorded, and the one the kept frame (or, without it,
    // the window) shows.
    std::vector<Record> frame_, shown_;
    Color clear_, shownClear_;
    bool shownValid_ = false;  // shown_ describes the pixels of the kept frame
    int shownW_ = 0, shownH_ = 0;
    bool partial_ = true;
    bool windowStale_ = true;  // the window does not show the kept frame yet
    Probe probe_ = Probe::Unknown;
    bool probeArmed_ = false;  // the samples of the frame just swapped are in probeShown_
    Samples probeShown_{}, probeBefore_{};
    int probeConfirmed_ = 0;  // swaps after which the back buffer still held a new frame
    Keep keep_ = Keep::Whole;
    std::vector<RectI> lastDamage_;
    bool lastWhole_ = false;
    std::vector<TextureId> deferredDeletes_;  // asked for during a frame

    GLuint windowFbo_ = 0;  // the window's own framebuffer (0 on most systems)
    GLuint fbo_ = 0;        // the kept frame, 0 when there is none
    TextureId fboTexture_ = 0;
    int fboW_ = 0, fboH_ = 0;
    bool fboFailed_ = false;  // tried once and could not: draw to the window
};

}  // namespace engine::sdl
