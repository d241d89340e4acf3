/*
 * Tracks the level being played and reads names, texts and pictures out of the password-protected
 * level archives. onCreate measures the screen, prepares the caches and registers its engine,
 * which loadNextLevel later uses to load the scene. The state is static, so it outlives the
 * component when scenes change. Archive reads share one path scheme, one entry naming and one
 * derived password, and a failed read comes back as an empty text or a null sprite.
 */
#include "game/core/Level_Manager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "game/core/DataLevel.h"
#include "game/core/Keys.h"
#include "game/services/Localization.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/image/Pictures.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "platform/zip/Zip.h"

namespace game {

// Both caches have one slot per level, with level N at position N - 1. levelNames holds
// localization terms, not translated names.
std::vector<std::shared_ptr<engine::Sprite>> Level_Manager::previews;
std::vector<std::string> Level_Manager::levelNames;
bool Level_Manager::showOurApps = false;
float Level_Manager::scaleDegree = 0;
float Level_Manager::degreeScreenResolution = 0;
int Level_Manager::index = 1;
int Level_Manager::lastMusic = 0;
// Has no value until getPasswordForZip first needs the password.
std::optional<std::string> Level_Manager::runtimePasswordForZip;

namespace {

constexpr const char* kGameCompleted = "game completed!";
constexpr const char* kLevelScene = "level";
// The width and aspect ratio the layouts were made for.
constexpr float kReferenceWidth = 960.0f;
constexpr float kReferenceAspect = 1.778f;

// Entries lie in a folder named after the level: level 12 and "data.json" give "12/data.json".
std::string entryName(int level, const std::string& name) {
    return std::to_string(level) + "/" + name;
}

// One empty slot per level in the preview and name caches, the first time.
void allocateCaches() {
    // A filled preview list means both caches exist, so a scene loaded again keeps what they
    // already hold.
    if (!Level_Manager::previews.empty()) return;
    Level_Manager::previews.assign(Level_Manager::getCountLevels(), nullptr);
    Level_Manager::levelNames.assign(Level_Manager::getCountLevels(), std::string());
}

// The base passphrase the archive password is derived from (a build setting).
const std::string& PASSWORD_ZIP() {
    return platform::currentSettings().archivePassphrase;
}

// Base64 of the MD5 digest of the text's UTF-8 bytes.
std::string getMD5(const std::string& text) {
    return platform::archivePassword(text);
}

}  // namespace

// ---------------------------------------------------------------- component

void Level_Manager::onCreate() {
    const int width = engine().screenWidth();
    const int height = engine().screenHeight();
    // A screen 1920 wide gives 2.0.
    scaleDegree = static_cast<float>(width) / kReferenceWidth;
    // Guards the divisions below; without a usable size the earlier value stays. A 1024 x 768
    // screen gives 1.778 / 1.333, about 1.33, so values above 1 mean a screen narrower in shape
    // than the reference.
    if (width > 0 && height > 0) {
        degreeScreenResolution =
            kReferenceAspect / (static_cast<float>(width) / static_cast<float>(height));
    }
    allocateCaches();
    sceneEngine() = &engine();
}

void Level_Manager::onApplicationPause(bool paused) {
    if (paused) platform::log("app pause!");
}

// Clears the registered engine only if it is this one and no other Level_Manager is found on it.
// Otherwise a copy brought by the next scene would lose the registration that loadNextLevel
// depends on.
void Level_Manager::onDestroy() {
    // Scene changes and destroys free objects inside a frame; only the engine's
    // teardown, when the application quits, frees them outside one.
    if (!engine().loop().inFrame()) platform::log("app exit!");
    // The dying component is already out of the lookups.
    if (sceneEngine() == &engine() && engine().findAllByType<Level_Manager>(true).empty()) {
        sceneEngine() = nullptr;
    }
}

// ---------------------------------------------------------------- levels

std::string Level_Manager::getLevelName(int i) {
    if (i < 1 || i > levels_count) return {};
    // Names may be asked for before any component has run onCreate, and the slot taken below must
    // exist.
    allocateCaches();
    std::string& term = levelNames[static_cast<std::size_t>(i - 1)];
    // Only the first successful call opens the archive. A failed read leaves the slot empty, so a
    // later call tries again, for instance once the archive has arrived.
    if (term.empty()) {
        const std::string text = getTextAssetFromZip(i, "data.json");
        if (text.empty()) return {};
        std::optional<DataLevel> data = parseDataLevel(text);
        if (!data) return {};
        term = data->levelName;
    }
    if (term.empty()) return {};
    std::string translation;
    // Translates on every call instead of caching the result, so the name follows a change of
    // language.
    localization().tryTranslate(term, translation);
    return translation;
}

bool Level_Manager::hasNextLevel() {
    return index + 1 <= levels_count;
}

void Level_Manager::loadNextLevel() {
    if (!hasNextLevel()) {
        platform::log(kGameCompleted);
        return;
    }
    // Advances before the scene loads, so the number already names the new level when the scene's
    // code reads it.
    ++index;
    engine::Engine* e = sceneEngine();
    if (!e) {
        platform::log("Level_Manager: no engine to load the scene \"level\" on");
        return;
    }
    e->scenes().loadScene(kLevelScene);
}

void Level_Manager::unlockNextLevel() {
    if (!hasNextLevel()) {
        platform::log(kGameCompleted);
        return;
    }
    // Counts from the current index, so this has to run before loadNextLevel: at level 4 it
    // unlocks level 5, but after the advance it would unlock level 6.
    platform::defaultStore().setInt(levelLockKey(index + 1), 0);
}

// Formats whole seconds for display: 125 gives 2 minutes and 5 seconds, so "02:05". A negative
// time stands for no time and gives dashes.
std::string Level_Manager::convertTime(std::int32_t time) {
    if (time < 0) return "--:--";
    const std::int32_t minutes = (time / 60) % 60;
    const std::int32_t seconds = time % 60;
    std::string secondsText = std::to_string(seconds);
    if (seconds <= 9) secondsText = "0" + secondsText;
    return "0" + std::to_string(minutes) + ":" + secondsText;
}

// Rates the share of the timer that was used, with each limit included in the better rating. If
// the timer were 160 seconds, 60 would give exactly 0.375 and three stars, and 61 would give about
// 0.381 and two.
int Level_Manager::getCountStarsByTime(std::int32_t time) {
    const float f = static_cast<float>(time) / static_cast<float>(timer);
    if (f <= 0.375f) return 3;
    if (f <= 0.556f) return 2;
    if (f <= 0.852f) return 1;
    return 0;
}

// ---------------------------------------------------------------- archives

const std::string& Level_Manager::getPasswordForZip() {
    // Derived once and then reused by every archive read.
    if (!runtimePasswordForZip) runtimePasswordForZip = getMD5(PASSWORD_ZIP());
    return *runtimePasswordForZip;
}

std::string Level_Manager::archivePath(int level) {
    return platform::storagePath("levels/" + std::to_string(level) + ".zip");
}

bool Level_Manager::checkLevelExist(int level) {
    return platform::exists(archivePath(level));
}

std::string Level_Manager::getTextAssetFromZip(int level, const std::string& name) {
    auto bytes =
        platform::readZipEntry(archivePath(level), entryName(level, name), getPasswordForZip());
    // A missing archive, an unreadable entry and an entry with no bytes all look the same to the
    // caller: empty text.
    if (!bytes) return {};
    return std::string(bytes->begin(), bytes->end());
}

namespace {

// The texture has no filtering or mipmap option: the renderer decides how it
// samples. Every sprite here covers the whole picture.
std::shared_ptr<engine::Sprite> wholePictureSprite(std::optional<platform::Image> image, int level,
                                                   const std::string& entry) {
    if (!image || image->empty()) return nullptr;
    // The size is copied out first because the image is moved into the texture below.
    const int width = image->width;
    const int height = image->height;
    auto texture = engine::Texture::create(std::move(*image), entry);
    // Gives the texture a way to read its picture from the archive again.
    texture->setSource(Level_Manager::archivePicture(level, entry));
    return engine::Sprite::create(std::move(texture), engine::RectI{0, 0, width, height},
                                  engine::Vec2{0.0f, 0.0f});
}

}  // namespace

engine::Texture::Source Level_Manager::archivePicture(int level, const std::string& entry) {
    // Captures the path and entry name by value, so the function can run long after this call has
    // returned. It opens the archive anew each time and gives nothing if the entry can't be read.
    return [path = archivePath(level), entry]() -> std::optional<platform::Image> {
        auto bytes = platform::readZipEntry(path, entry, getPasswordForZip());
        if (!bytes) return std::nullopt;
        return platform::decodeImage(*bytes);
    };
}

std::shared_ptr<engine::Sprite> Level_Manager::getSpriteFromResources(int level,
                                                                      const std::string& name) {
    if (!checkLevelExist(level)) return nullptr;
    const std::string entry = entryName(level, name);
    auto bytes = platform::readZipEntry(archivePath(level), entry, getPasswordForZip());
    if (!bytes) return nullptr;
    return wholePictureSprite(platform::decodeImage(*bytes), level, entry);
}

std::vector<std::shared_ptr<engine::Sprite>> Level_Manager::getSpritesFromResources(
    int level, const std::vector<std::string>& names) {
    // The result always has one slot per name, in the same order; a picture that can't be read or
    // decoded stays null, and so do all of them when the archive is missing.
    std::vector<std::shared_ptr<engine::Sprite>> sprites(names.size());
    if (names.empty() || !checkLevelExist(level)) return sprites;
    std::vector<std::string> entries;
    entries.reserve(names.size());
    for (const std::string& name : names) entries.push_back(entryName(level, name));
    // Fetches all the pictures in one call; the loop below relies on image i belonging to entry i.
    std::vector<std::optional<platform::Image>> images =
        platform::readZipPictures(archivePath(level), entries, getPasswordForZip());
    for (std::size_t i = 0; i < names.size(); ++i)
        sprites[i] = wholePictureSprite(std::move(images[i]), level, entries[i]);
    return sprites;
}

}  // namespace game
