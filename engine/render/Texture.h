#pragma once
// A picture the renderer can draw: the decoded pixels plus a backend texture
// that is created the first time a renderer asks for it. Textures are shared
// through shared_ptr (every sprite cut from a level picture points at it).
//
// A texture that knows where its pixels come from (a source: an archive entry,
// a package file) gives them back once they are uploaded: the renderer holds
// the picture from then on. Should another renderer ask for it (a new window,
// a backend that lost its textures), the source reads the pixels again for
// that upload and they go once more. A texture without a source keeps them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    // The picture; its pixels are empty once given back (hasPixels()).
    const platform::Image& image() const { return image_; }
    bool hasPixels() const { return !image_.rgba.empty(); }

    // Reads the pixels again; nothing when they cannot be had any more.
    using Source = std::function<std::optional<platform::Image>()>;
    // From now on the pixels are given back after each upload.
    void setSource(Source source);
    bool hasSource() const { return static_cast<bool>(source_); }

    // New pixels; uploaded again the next time a renderer asks for the
    // texture. They replace what the source described, so the source goes.
    void setImage(platform::Image image);
    // Whether every pixel has full alpha (worked out once per picture).
    bool opaque() const;

    // The backend texture on this renderer, created or refreshed as needed;
    // 0 when the picture is empty or the renderer cannot take it. A texture
    // uploaded to another renderer, or to one that is gone, is uploaded again
    // (its pixels read again from the source when they were given back).
    TextureId id(RenderBackend& renderer);

  private:
    // Gives the pixels back when the source can read them again.
    void releasePixels();

    std::string name_;
    platform::Image image_;
    Source source_;
    std::uint64_t renderer_ = 0;  // serial of the renderer that holds id_
    TextureId id_ = 0;
    bool dirty_ = true;
    mutable int opaque_ = -1;  // -1: not yet known, else 0 or 1
};

// Backend textures of destroyed Texture objects are freed on the renderer's
// next frame, here, so a Texture never calls into a renderer that is gone.
// Deletes queued for renderers that are gone are dropped.
void flushTextureDeletes(RenderBackend& renderer);

}  // namespace engine
