/*
 * Holds a picture's pixels and hands out a backend texture for them on demand. id is the hub: it
 * uploads on first use, refreshes after setImage, starts over when the renderer's serial differs,
 * and afterwards lets releasePixels drop pixels that the source can supply again. Destruction does
 * not touch the renderer; it queues the id with that serial, and flushTextureDeletes frees it when
 * the same renderer comes by. The queue is shared by all textures.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace engine {

namespace {

struct PendingDelete {
    std::uint64_t renderer;  // serial
    TextureId id;
};

// Main thread only, like all rendering. Never freed, so textures held in
// statics may still die after them at exit.
std::vector<PendingDelete>& pendingDeletes() {
    static auto* list = new std::vector<PendingDelete>;
    return *list;
}

// Queues the backend texture for deletion on its renderer's next frame,
// unless that renderer is gone (its textures went with it).
void queueDelete(std::uint64_t renderer, TextureId id) {
    if (id != 0 && InstanceSerial::alive(renderer)) pendingDeletes().push_back({renderer, id});
}

std::uint8_t toByte(float v) {
    // Rounds to nearest: 0.5 * 255 = 127.5 becomes 128, and values outside 0..1 are clamped first.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture::Texture(platform::Image image, std::string name)
    : name_(std::move(name)), image_(std::move(image)) {}

Texture::~Texture() {
    queueDelete(renderer_, id_);
}

std::shared_ptr<Texture> Texture::create(platform::Image image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::solid(Color color, int width, int height) {
    platform::Image image;
    image.width = std::max(1, width);
    image.height = std::max(1, height);
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    const std::uint8_t px[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::copy(px, px + 4, &image.rgba[i]);
    return create(std::move(image), "solid");
}

void Texture::setSource(Source source) {
    source_ = std::move(source);
    // Pixels already uploaded can go at once; while dirty_ is set they are still needed for the
    // next upload.
    if (id_ != 0 && !dirty_) releasePixels();
}

void Texture::setImage(platform::Image image) {
    image_ = std::move(image);
    // Keeping the source would let a later reload bring the old picture back over this one.
    source_ = nullptr;
    dirty_ = true;
    opaque_ = -1;
}

void Texture::releasePixels() {
    if (!source_) return;
    opaque();  // decided while the pixels are here
    // Swapping with an empty vector frees the memory, which clear() would not promise. Width and
    // height stay, so the size remains known and id can check a reloaded picture against it.
    std::vector<std::uint8_t>().swap(image_.rgba);
}

bool Texture::opaque() const {
    if (opaque_ < 0) {
        bool all = !image_.empty() && hasPixels();
        // Looks at the alpha bytes (3, 7, 11, ...) and stops at the first that is not 255. A
        // picture without pixels counts as not opaque.
        for (std::size_t i = 3; all && i < image_.rgba.size(); i += 4) all = image_.rgba[i] == 255;
        opaque_ = all ? 1 : 0;
    }
    return opaque_ == 1;
}

TextureId Texture::id(RenderBackend& renderer) {
    if (image_.empty()) return 0;
    if (renderer_ != renderer.serial()) {
        // Another renderer (tests with several backends), or a new one after
        // the old was destroyed: start over.
        queueDelete(renderer_, id_);
        id_ = 0;
        renderer_ = renderer.serial();
    }
    if (id_ == 0) {
        if (!hasPixels() && source_) {
            std::optional<platform::Image> again = source_();
            // A reloaded picture must have the old size, since sprite rectangles are measured in
            // this texture's pixels.
            if (!again || again->width != image_.width || again->height != image_.height) {
                platform::log("render: the pixels of " + name_ + " cannot be read again");
                return 0;
            }
            image_.rgba = std::move(again->rgba);
        }
        if (!hasPixels()) return 0;
        id_ = renderer.createTexture(image_);
        dirty_ = false;
    } else if (dirty_) {
        // New pixels go into the existing backend texture, so the id stays the same.
        renderer.updateTexture(id_, image_);
        dirty_ = false;
    }
    // After a failed creation the pixels are kept, and the next call tries again with them.
    if (id_ != 0) releasePixels();
    return id_;
}

void flushTextureDeletes(RenderBackend& renderer) {
    auto& list = pendingDeletes();
    if (list.empty()) return;
    const std::uint64_t serial = renderer.serial();
    for (const auto& p : list)
        if (p.renderer == serial) renderer.destroyTexture(p.id);
    // Entries of other living renderers stay queued until those renderers flush.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const PendingDelete& p) {
                                  return p.renderer == serial || !InstanceSerial::alive(p.renderer);
                              }),
               list.end());
}

}  // namespace engine
