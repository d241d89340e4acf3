#pragma once
// The OpenGL ES 2 renderer: textures, a sprite batcher and the effect shaders.
//
// Quads are collected into one vertex buffer; consecutive quads that share
// texture, material (and its property values), clip rectangle and blending go
// out in one draw call. Colours are straight (not premultiplied) alpha
// throughout: textures are uploaded as decoded, the shaders output straight
// colour and blending is source-alpha over.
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

    // The window calls this just before swapping buffers: after the swap the
    // back buffer is gone, so readPixels() then returns the copy taken here
    // when keepFrames is set (and nothing otherwise).
    void beforeSwap();
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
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
        bool opaque = false;  // every pixel has alpha 255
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
    struct Program {
        GLuint id = 0;
        GLint screen = -1, texel = -1, floats = -1, color = -1;
    };

    bool compilePrograms();
    GLuint compile(GLenum type, const char* source);
    BatchState stateFor(const DrawQuad& quad) const;
    void flush();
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
};

}  // namespace engine::sdl
