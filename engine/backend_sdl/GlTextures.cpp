/*
 * Uploads RGBA images to GL and keeps a record of each texture under an id, so that drawing code
 * can ask about its pixels without reading them back. create and update turn away short images,
 * upload, and then refresh the record through describe. find hands out that record, whose version
 * moves on with each update. The calls need a current GL context, and create and update leave
 * their texture bound.
 */
#include "engine/backend_sdl/GlTextures.h"

#include <string>

#include "platform/log/Log.h"

namespace engine::sdl {

namespace {

bool allOpaque(const platform::Image& image) {
    // Starts at the first pixel's alpha byte and steps a pixel at a time: two pixels check bytes 3
    // and 7.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

// What the renderer keeps of new pixels besides the GL texture.
void describe(GlTextures::Info& info, const platform::Image& image) {
    info.width = image.width;
    info.height = image.height;
    info.opaque = allOpaque(image);
    info.single = image.width == 1 && image.height == 1;
    if (info.single) std::memcpy(info.texel, image.rgba.data(), 4);
}

bool whole(const platform::Image& image) {
    // The cast comes first so that the product is not computed in int: 30000 x 30000 x 4 is 3.6
    // billion, past a 32-bit int.
    return !image.empty() && image.rgba.size() >= std::size_t(image.width) * image.height * 4;
}

}  // namespace

TextureId GlTextures::create(const platform::Image& image) {
    if (!whole(image)) return 0;
    GLuint tex = 0;
    gl_.GenTextures(1, &tex);
    gl_.BindTexture(GL_TEXTURE_2D, tex);
    // Only level 0 is uploaded. GL's default minifying filter wants mipmaps and would leave the
    // texture incomplete.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, image.rgba.data());
    if (gl_.GetError() != GL_NO_ERROR) {
        platform::log("render: cannot create a texture of " + std::to_string(image.width) + "x" +
                      std::to_string(image.height));
        gl_.DeleteTextures(1, &tex);
        return 0;
    }
    // An id is taken only after the upload succeeded, and 0 stays free to mean no texture.
    const TextureId id = nextId_++;
    Info& info = textures_[id];
    info.gl = tex;
    info.version = 1;
    describe(info, image);
    return id;
}

void GlTextures::update(TextureId id, const platform::Image& image) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !whole(image)) return;
    Info& info = it->second;
    gl_.BindTexture(GL_TEXTURE_2D, info.gl);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The same size reuses the texture's storage. The comparison has to precede describe, which
    // overwrites the recorded size.
    if (image.width == info.width && image.height == info.height) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA,
                          GL_UNSIGNED_BYTE, image.rgba.data());
    } else {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, image.rgba.data());
    }
    describe(info, image);
    ++info.version;
}

TextureId GlTextures::adopt(GLuint texture, int width, int height) {
    const TextureId id = nextId_++;
    Info& info = textures_[id];
    // The pixels are not looked at: the texture is taken as opaque, and single stays false.
    info = {texture, width, height, true, 1};
    return id;
}

void GlTextures::destroy(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    gl_.DeleteTextures(1, &it->second.gl);
    textures_.erase(it);
}

void GlTextures::destroyAll() {
    for (auto& [id, info] : textures_) gl_.DeleteTextures(1, &info.gl);
    // nextId_ is not reset, so an old id does not find a texture made later.
    textures_.clear();
}

const GlTextures::Info* GlTextures::find(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace engine::sdl
