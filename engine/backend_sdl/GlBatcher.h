#pragma once
// The sprite batcher: recorded quads go out through one vertex buffer, and
// consecutive quads that share texture, effect (and the effect's inputs),
// clip rectangle and blending go out in one draw call.
#include <cstdint>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend_sdl/GlApi.h"
#include "engine/backend_sdl/GlPrograms.h"
#include "engine/backend_sdl/GlTextures.h"
#include "engine/render/Material.h"

namespace engine::sdl {

struct GlVertex {
    float x, y, u, v, lx, ly;  // framebuffer pixels, texture coordinates, quad-local corner
    std::uint8_t r, g, b, a;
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
struct QuadRecord {
    BatchState state;
    std::uint32_t textureVersion = 0;
    GlVertex v[4];
    RectI box;  // pixels it can touch, clipped to its clip rectangle
    // Every pixel it paints has this one colour (a plain sprite of a colour
    // or a one-pixel texture, whose product with the vertex colour is exact):
    // where it covers an area, clearing the area to it gives the same pixels.
    bool plain = false;
    Color plainColor;
    bool operator==(const QuadRecord&) const;
    const RectI& bounds() const { return box; }
    // Whether it paints every pixel of r with opaque colour.
    bool covers(const RectI& r) const;
};

class QuadBatcher {
  public:
    // Needs a current context; check ok() afterwards.
    QuadBatcher(GlApi& gl, GlPrograms& programs, const GlTextures& textures);
    ~QuadBatcher();
    QuadBatcher(const QuadBatcher&) = delete;
    QuadBatcher& operator=(const QuadBatcher&) = delete;
    bool ok() const { return ok_; }

    // The framebuffer size the quads' pixel positions are in.
    void setTarget(int width, int height) { width_ = width, height_ = height; }
    void push(const BatchState& state, const GlVertex* v);
    // Issues the batch collected so far.
    void flush();
    // Draws recorded quads over an area (the whole target, or a damaged
    // rectangle the scissor holds to when scissored), from the last one that
    // covers the area with opaque pixels, or from a clear when none does.
    // The frame's clear colour fills the area when nothing covers it.
    void replay(const std::vector<QuadRecord>& draws, const RectI& area, bool scissored,
                Color clear);

    // Draw calls since the counter was last taken.
    int takeDrawCalls();

  private:
    void bindState(const GlPrograms::Program& p);

    GlApi& gl_;
    GlPrograms& programs_;
    const GlTextures& textures_;
    bool ok_ = false;
    GLuint vbo_ = 0, ibo_ = 0;
    GLuint white_ = 0;
    std::vector<GlVertex> vertices_;
    BatchState batch_;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
};

}  // namespace engine::sdl
