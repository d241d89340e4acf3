#include "game/menus/PreviewPrefetch.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/render/Texture.h"
#include "game/core/DataLevel.h"
#include "game/core/Level_Manager.h"
#include "platform/log/Log.h"
#include "platform/zip/Zip.h"

namespace game {

PreviewPrefetch::PreviewPrefetch(std::vector<bool> wanted)
    : wanted_(std::move(wanted)),
      images_(wanted_.size()),
      terms_(wanted_.size()),
      ready_(wanted_.size(), false) {
    // Derived here, on the main thread, before the thread reads with it.
    Level_Manager::getPasswordForZip();
    // Enough threads to stay ahead of one cell a frame, leaving a core free.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const unsigned count = std::min(4u, cores - 1);
    for (unsigned t = 0; t < count; ++t) threads_.emplace_back([this] { run(); });
}

PreviewPrefetch::~PreviewPrefetch() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    for (std::thread& t : threads_) t.join();
}

void PreviewPrefetch::run() {
    const std::string& password = Level_Manager::getPasswordForZip();
    for (;;) {
        std::size_t i = 0;
        {
            std::lock_guard lock(mutex_);
            if (stop_ || next_ >= wanted_.size()) return;
            i = next_++;
        }
        std::optional<platform::Image> image;
        std::string term;
        const int level = int(i) + 1;
        // A level that cannot be read (even by an exception) has no preview;
        // its cell is marked ready all the same, so take() never waits for it.
        try {
            if (wanted_[i] && Level_Manager::checkLevelExist(level)) {
                const std::string archive = Level_Manager::archivePath(level);
                const std::string folder = std::to_string(level) + "/";
                if (auto bytes =
                        platform::readZipEntry(archive, folder + "preview.png", password)) {
                    image = platform::decodeImage(*bytes);
                }
                if (auto json = platform::readZipEntry(archive, folder + "data.json", password)) {
                    auto data = parseDataLevel(std::string_view(
                        reinterpret_cast<const char*>(json->data()), json->size()));
                    if (data) term = data->levelName;
                }
            }
        } catch (const std::exception& e) {
            platform::log("previews: level " + std::to_string(level) + " failed: " + e.what());
            image.reset();
            term.clear();
        } catch (...) {
            platform::log("previews: level " + std::to_string(level) + " failed");
            image.reset();
            term.clear();
        }
        std::lock_guard lock(mutex_);
        images_[i] = std::move(image);
        terms_[i] = std::move(term);
        ready_[i] = true;
        readyChanged_.notify_all();
    }
}

const std::string& PreviewPrefetch::nameTerm(int level) const {
    static const std::string none;
    const std::size_t i = std::size_t(level - 1);
    return level >= 1 && i < terms_.size() ? terms_[i] : none;
}

std::shared_ptr<engine::Sprite> PreviewPrefetch::take(int level) {
    const std::size_t i = std::size_t(level - 1);
    if (level < 1 || i >= wanted_.size() || !wanted_[i]) return nullptr;
    std::optional<platform::Image> image;
    {
        std::unique_lock lock(mutex_);
        readyChanged_.wait(lock, [&] { return ready_[i]; });
        image = std::move(images_[i]);
    }
    if (!image || image->empty()) return nullptr;
    const int width = image->width, height = image->height;
    const std::string entry = std::to_string(level) + "/preview.png";
    auto texture = engine::Texture::create(std::move(*image), entry);
    texture->setSource(Level_Manager::archivePicture(level, entry));
    return engine::Sprite::create(std::move(texture), engine::RectI{0, 0, width, height},
                                  engine::Vec2{0.0f, 0.0f});
}

}  // namespace game
