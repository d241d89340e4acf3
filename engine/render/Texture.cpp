#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct PendingDelete {
    RenderBackend* renderer;
    TextureId id;
};

// Main thread only, like all rendering. Never freed, so textures held in
// statics may still die after them at exit.
std::vector<PendingDelete>& pendingDeletes() {
    static auto* list = new std::vector<PendingDelete>;
    return *list;
}

std::unordered_set<Texture*>& liveTextures() {
    static auto* set = new std::unordered_set<Texture*>;
    return *set;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture::Texture(platform::Image image, std::string name)
    : name_(std::move(name)), image_(std::move(image)) {
    liveTextures().insert(this);
}

Texture::~Texture() {
    liveTextures().erase(this);
    if (renderer_ && id_ != 0) pendingDeletes().push_back({renderer_, id_});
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

void Texture::setImage(platform::Image image) {
    image_ = std::move(image);
    dirty_ = true;
    opaque_ = -1;
}

bool Texture::opaque() const {
    if (opaque_ < 0) {
        bool all = !image_.empty();
        for (std::size_t i = 3; all && i < image_.rgba.size(); i += 4) all = image_.rgba[i] == 255;
        opaque_ = all ? 1 : 0;
    }
    return opaque_ == 1;
}

TextureId Texture::id(RenderBackend& renderer) {
    if (image_.empty()) return 0;
    if (renderer_ && renderer_ != &renderer) {
        // Moving to another renderer (tests with several backends): start over.
        if (id_ != 0) pendingDeletes().push_back({renderer_, id_});
        id_ = 0;
    }
    renderer_ = &renderer;
    if (id_ == 0) {
        id_ = renderer.createTexture(image_);
        dirty_ = false;
    } else if (dirty_) {
        renderer.updateTexture(id_, image_);
        dirty_ = false;
    }
    return id_;
}

void flushTextureDeletes(RenderBackend& renderer) {
    auto& list = pendingDeletes();
    auto mine = [&](const PendingDelete& p) { return p.renderer == &renderer; };
    for (const auto& p : list)
        if (mine(p)) renderer.destroyTexture(p.id);
    list.erase(std::remove_if(list.begin(), list.end(), mine), list.end());
}

void forgetRenderer(RenderBackend& renderer) {
    auto& list = pendingDeletes();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const PendingDelete& p) { return p.renderer == &renderer; }),
               list.end());
    for (Texture* t : liveTextures()) {
        if (t->renderer_ == &renderer) {
            t->renderer_ = nullptr;
            t->id_ = 0;
            t->dirty_ = true;
        }
    }
}

}  // namespace engine
