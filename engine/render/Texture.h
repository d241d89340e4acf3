#pragma once
// A picture the renderer can draw: the decoded pixels plus a backend texture
// that is created the first time a renderer asks for it. Textures are shared
// through shared_ptr (every sprite cut from a level picture points at it).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "platform/image/Image.h"

namespace engine {

class Texture {
  public:
    explicit Texture(platform::Image image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> create(platform::Image image, std::string name = {});
    // A texture of one colour (the GUI fader's black pixel, plain panels).
    static std::shared_ptr<Texture> solid(Color color, int width = 1, int height = 1);

    const std::string& name() const { return name_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const platform::Image& image() const { return image_; }

    // New pixels; uploaded again the next time a renderer asks for the texture.
    void setImage(platform::Image image);

    // The backend texture on this renderer, created or refreshed as needed;
    // 0 when the picture is empty or the renderer cannot take it. A texture
    // uploaded to another renderer, or to one that is gone, is uploaded again.
    TextureId id(RenderBackend& renderer);

  private:
    std::string name_;
    platform::Image image_;
    std::uint64_t renderer_ = 0;  // serial of the renderer that holds id_
    TextureId id_ = 0;
    bool dirty_ = true;
};

// Backend textures of destroyed Texture objects are freed on the renderer's
// next frame, here, so a Texture never calls into a renderer that is gone.
// Deletes queued for renderers that are gone are dropped.
void flushTextureDeletes(RenderBackend& renderer);

}  // namespace engine
