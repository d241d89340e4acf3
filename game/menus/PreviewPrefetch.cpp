#include "game/menus/PreviewPrefetch.h"

#include <string>

#include "engine/render/Texture.h"
#include "game/core/Level_Manager.h"
#include "platform/zip/Zip.h"

namespace game {

PreviewPrefetch::PreviewPrefetch(std::vector<bool> wanted)
    : wanted_(std::move(wanted)), images_(wanted_.size()), ready_(wanted_.size(), false) {
    // Derived here, on the main thread, before the thread reads with it.
    Level_Manager::getPasswordForZip();
    thread_ = std::thread([this] { run(); });
}

PreviewPrefetch::~PreviewPrefetch() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    if (thread_.joinable()) thread_.join();
}

void PreviewPrefetch::run() {
    const std::string& password = Level_Manager::getPasswordForZip();
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        std::optional<platform::Image> image;
        const int level = int(i) + 1;
        if (wanted_[i] && Level_Manager::checkLevelExist(level)) {
            auto bytes = platform::readZipEntry(Level_Manager::archivePath(level),
                                                std::to_string(level) + "/preview.png", password);
            if (bytes) image = platform::decodeImage(*bytes);
        }
        std::lock_guard lock(mutex_);
        images_[i] = std::move(image);
        ready_[i] = true;
        readyChanged_.notify_all();
    }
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
    auto texture =
        engine::Texture::create(std::move(*image), std::to_string(level) + "/preview.png");
    return engine::Sprite::create(std::move(texture), engine::RectI{0, 0, width, height},
                                  engine::Vec2{0.0f, 0.0f});
}

}  // namespace game
