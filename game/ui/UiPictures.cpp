/*
 * Loads pictures by name and shares the resulting sprites through a map of weak references. Single
 * requests go through lookup, which tries a living sprite, then the list of missing names, and
 * only then decodes. preload does the decoding for many names on workers but creates the sprites
 * and updates the maps afterwards, outside them. Both paths use the same keys, so a preloaded
 * picture is found by later requests while something holds it.
 */
#include "game/ui/UiPictures.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/render/Texture.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/workers/Workers.h"

namespace game::ui {
namespace {

// Lifts every colour a little towards white, keeping the alpha.
platform::Image lighter(platform::Image image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        for (int k = 0; k < 3; ++k) {
            const int v = image.rgba[i + k];
            // A sixth of the distance to white plus 8, capped at 255: 0 becomes 50, 200 becomes
            // 217, 255 stays.
            image.rgba[i + k] = static_cast<std::uint8_t>(std::min(255, v + (255 - v) / 6 + 8));
        }
    }
    return image;
}

// The picture "name" decoded (lightened for hover faces); nothing when it is
// missing or broken. Safe on any thread.
std::optional<platform::Image> decode(const std::string& name, bool hover) {
    auto bytes = platform::readResource("ui/" + name + ".png");
    if (!bytes) return std::nullopt;
    auto image = platform::decodeImage(*bytes);
    if (image && hover) image = lighter(std::move(*image));
    return image;
}

std::string keyOf(const std::string& name, bool hover) {
    return hover ? name + "_hover" : name;
}

std::shared_ptr<engine::Sprite> spriteOf(platform::Image image, const std::string& name,
                                         bool hover) {
    const std::string key = keyOf(name, hover);
    auto texture = engine::Texture::create(std::move(image), key);
    // Captures the name and the flag rather than pixels, so a repeated decode yields the same
    // picture, lightened again for a hover copy, without holding the image in memory.
    texture->setSource([name, hover] { return decode(name, hover); });
    auto s = engine::Sprite::create(std::move(texture));
    s->name = key;
    return s;
}

}  // namespace

std::shared_ptr<engine::Sprite> UiPictures::live(const std::string& key) {
    auto it = inUse_.find(key);
    if (it == inUse_.end()) return nullptr;
    if (auto s = it->second.lock()) return s;
    // The last user has let go of the sprite; dropping the entry lets lookup decode it afresh.
    inUse_.erase(it);
    return nullptr;
}

std::shared_ptr<engine::Sprite> UiPictures::lookup(const std::string& name, bool hover) {
    const std::string key = keyOf(name, hover);
    if (auto s = live(key)) return s;
    // Misses are stored under the plain name, so a failed decode of either version stops further
    // attempts at both. A sprite still alive is returned before this check.
    if (missing_.contains(name)) return nullptr;
    auto image = decode(name, hover);
    if (!image) {
        missing_.insert(name);
        return nullptr;
    }
    auto s = spriteOf(std::move(*image), name, hover);
    inUse_[key] = s;
    return s;
}

std::shared_ptr<engine::Sprite> UiPictures::sprite(const std::string& name) {
    return lookup(name, false);
}

std::shared_ptr<engine::Sprite> UiPictures::hover(const std::string& name) {
    return lookup(name, true);
}

Preloaded UiPictures::preload(const std::vector<std::string>& names,
                              const std::vector<std::string>& hovers) {
    struct Job {
        std::string name;
        bool hover = false;
        std::optional<platform::Image> image;
    };
    std::vector<Job> jobs;
    jobs.reserve(names.size() + hovers.size());
    for (const auto& n : names) jobs.push_back({n, false, {}});
    for (const auto& n : hovers) jobs.push_back({n, true, {}});
    // Drops what needs no decoding. live hands back a temporary strong reference, which does not
    // keep the sprite for the caller.
    std::erase_if(jobs, [this](const Job& j) {
        return missing_.contains(j.name) || live(keyOf(j.name, j.hover));
    });
    // Workers draw indexes from this counter, so each job is written by one worker and needs no
    // lock. The vector must not change size meanwhile.
    std::atomic<std::size_t> next{0};
    platform::runOnWorkers(jobs.size(), [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            jobs[i].image = decode(jobs[i].name, jobs[i].hover);
        }
    });
    Preloaded kept;
    for (Job& j : jobs) {
        if (!j.image) {
            missing_.insert(j.name);
            continue;
        }
        auto s = spriteOf(std::move(*j.image), j.name, j.hover);
        // The map holds only a weak reference; the strong one in kept is what keeps the sprite
        // alive until an element takes it.
        inUse_[keyOf(j.name, j.hover)] = s;
        kept.push_back(std::move(s));
    }
    return kept;
}

std::size_t UiPictures::inUse() const {
    // Expired entries stay in the map until their key is looked up again, so its size would count
    // too many. A picture and its hover copy count as two.
    return static_cast<std::size_t>(std::count_if(
        inUse_.begin(), inUse_.end(), [](const auto& entry) { return !entry.second.expired(); }));
}

UiPictures& uiPictures() {
    static UiPictures pictures;
    return pictures;
}

}  // namespace game::ui
