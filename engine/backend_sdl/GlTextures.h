#pragma once
// The renderer's textures: GL texture objects behind the engine's TextureIds,
// with what the batcher and the frame comparison need to know of each.
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "engine/backend/Backend.h"
#include "engine/backend_sdl/GlApi.h"

namespace engine::sdl {

class GlTextures {
  public:
    struct Info {
        GLuint gl = 0;
        int width = 0, height = 0;
        bool opaque = false;        // every pixel has alpha 255
        std::uint32_t version = 0;  // counts uploads: new pixels make a draw differ
        // A one-pixel texture (a plain colour): its pixel, RGBA.
        bool single = false;
        std::uint8_t texel[4] = {};
    };

    explicit GlTextures(GlApi& gl) : gl_(gl) {}
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Uploads RGBA pixels; 0 (and a log line) when GL refuses them.
    TextureId create(const platform::Image& image);
    // New pixels for a texture; its size may change.
    void update(TextureId id, const platform::Image& image);
    // Takes over a GL texture made elsewhere (the kept frame's).
    TextureId adopt(GLuint texture, int width, int height);
    void destroy(TextureId id);
    void destroyAll();
    const Info* find(TextureId id) const;
    int count() const { return static_cast<int>(textures_.size()); }

  private:
    GlApi& gl_;
    std::unordered_map<TextureId, Info> textures_;
    TextureId nextId_ = 1;
};

}  // namespace engine::sdl
