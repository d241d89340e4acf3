/*
 * Reads level previews off the main thread and hands each one over once. The constructor submits a
 * job for each wanted level; its result lands in previews_ and moves the slot from Waiting to
 * Back. take() then moves the slot to Taken, turning the stored picture into a sprite, or reading
 * it directly when the job is still out. It also moves the name term into terms_, so nameTerm()
 * has nothing to give before take() has run for that level.
 */
#include "game/menus/PreviewPrefetch.h"

#include <exception>
#include <string>

#include "engine/render/Texture.h"
#include "game/core/DataLevel.h"
#include "game/core/Jobs.h"
#include "game/core/Level_Manager.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/zip/Zip.h"

namespace game {

PreviewPrefetch::Preview PreviewPrefetch::readPreview(int level, const std::string& archive,
                                                      const std::string& password) {
    Preview preview;
    // An absent archive gives an empty Preview, which take() later treats as no picture and an
    // empty term.
    if (!platform::exists(archive)) return preview;
    const std::string folder = std::to_string(level) + "/";
    if (auto bytes = platform::readZipEntry(archive, folder + "preview.png", password))
        preview.image = platform::decodeImage(*bytes);
    // Read independently of the picture: a level whose preview.png is missing can still supply its
    // name term.
    if (auto json = platform::readZipEntry(archive, folder + "data.json", password)) {
        auto data = parseDataLevel(
            std::string_view(reinterpret_cast<const char*>(json->data()), json->size()));
        if (data) preview.term = data->levelName;
    }
    return preview;
}

PreviewPrefetch::PreviewPrefetch(engine::Engine& engine, std::vector<bool> wanted)
    : wanted_(std::move(wanted)),
      slots_(wanted_.size(), Slot::Waiting),
      previews_(wanted_.size()),
      terms_(wanted_.size()),
      jobs_(mainThreadOf(engine)) {
    // Derived here, on the main thread; every job gets its own copy.
    const std::string password = Level_Manager::getPasswordForZip();
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        if (!wanted_[i]) continue;
        // Slots count from 0 and levels from 1, so slot 4 is level 5.
        const int level = int(i) + 1;
        const std::string archive = Level_Manager::archivePath(level);
        platform::defaultJobQueue().submit(
            jobs_,
            [level, archive, password] {
                // A level that cannot be read (even by an exception) has no
                // preview; its result comes back all the same.
                try {
                    return readPreview(level, archive, password);
                } catch (const std::exception& e) {
                    platform::log("previews: level " + std::to_string(level) +
                                  " failed: " + e.what());
                } catch (...) {
                    platform::log("previews: level " + std::to_string(level) + " failed");
                }
                return Preview{};
            },
            [this, i](std::optional<Preview> preview) {
                // take() may have run while the job was out. The slot is then Taken, and storing
                // the late result would set it to Back and let the level be taken twice.
                if (slots_[i] != Slot::Waiting) return;
                // A level whose read threw (logged) has no preview.
                if (preview) previews_[i] = std::move(*preview);
                slots_[i] = Slot::Back;
            });
    }
}

const std::string& PreviewPrefetch::nameTerm(int level) const {
    static const std::string none;
    const std::size_t i = std::size_t(level - 1);
    // For level 0 the unsigned index wraps to a huge value; the range test returns the shared
    // empty string instead of indexing.
    return level >= 1 && i < terms_.size() ? terms_[i] : none;
}

std::shared_ptr<engine::Sprite> PreviewPrefetch::take(int level) {
    const std::size_t i = std::size_t(level - 1);
    if (level < 1 || i >= wanted_.size() || !wanted_[i]) return nullptr;
    if (slots_[i] == Slot::Taken) return nullptr;
    if (slots_[i] == Slot::Waiting) {
        // Not back yet: read on this frame, and its job's result is ignored.
        slots_[i] = Slot::Taken;
        return Level_Manager::getSpriteFromResources(level, "preview.png");
    }
    slots_[i] = Slot::Taken;
    Preview preview = std::move(previews_[i]);
    // Kept before the picture is checked, so the term survives a level whose picture could not be
    // decoded.
    terms_[i] = std::move(preview.term);
    if (!preview.image || preview.image->empty()) return nullptr;
    // The size is copied out first because the image is moved into the texture below.
    const int width = preview.image->width, height = preview.image->height;
    const std::string entry = std::to_string(level) + "/preview.png";
    auto texture = engine::Texture::create(std::move(*preview.image), entry);
    texture->setSource(Level_Manager::archivePicture(level, entry));
    return engine::Sprite::create(std::move(texture), engine::RectI{0, 0, width, height},
                                  engine::Vec2{0.0f, 0.0f});
}

}  // namespace game
