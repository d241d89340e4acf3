#pragma once
// Level_Manager: everything the game knows about levels as a whole. It is the only
// code that opens level archives.
//
// All state is class-wide and lives for the whole run, across scene changes:
// the current level (1 at start), the level count (120), the timer length (135 s),
// the caches of previews and level-name terms, the derived archive password and
// the request flag showOurApps.
//
// Archives: level N is platform::storagePath("levels/N.zip"); its entries live in
// the folder "N/" of the archive ("7/data.json"), except "hash.txt" at the root.
// They are opened with a password derived once from the build setting
// archivePassphrase: the standard Base64 of the MD5 digest of its UTF-8 bytes.
//
// The class is also a component. Put it on an object of every scene that needs it
// (the level scene and the menus); its creation step must run before the first
// preview lookup (getLevelName allocates the caches itself when it has not run).
// The component:
//   - onCreate: computes scaleDegree and degreeScreenResolution from the screen,
//     allocates the caches on the first creation in the run (later creations keep
//     them), and becomes the engine that loadNextLevel loads scenes on;
//   - logs "app pause!" when the application goes to the background;
//   - logs "app exit!" when the application quits: the engine is torn down with
//     the component still alive, which is the one time a component is freed
//     outside a frame (scene changes free objects inside a frame).
//
// Failures never reach a caller: unreadable archives, entries or pictures give
// empty text or no sprite.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/core/GameContext.h"

namespace game {

class Level_Manager : public engine::Component {
  public:
    // Hint count granted by a rewarded video.
    static constexpr std::int32_t COUNT_ADDED_REWARDED_HINTS = 2;

    // Level previews, slot i - 1 for level i; filled by the level selection.
    // Empty until the creation step allocates levels_count null slots.
    static std::vector<std::shared_ptr<engine::Sprite>> previews;
    // Level-name terms, slot i - 1 for level i; an empty slot is read again.
    // Empty until the creation step allocates levels_count slots.
    static std::vector<std::string> levelNames;
    // Asks the start menu to open the maker's store page once it starts.
    static bool showOurApps;
    // Screen width in pixels / 960, set by the creation step.
    static float scaleDegree;
    // 1.778 / (screen width / screen height), set by the creation step.
    static float degreeScreenResolution;

    // The display name of level i (1 to 120) in the current language: the
    // "levelName" term of its description, translated at each call (the cache
    // keeps terms, so a language change shows at the next call). Empty for an
    // empty term, an unreadable description or a level outside 1..120.
    static std::string getLevelName(int i);

    static void setIndex(int level) { index = level; }
    static int getIndex() { return index; }
    static void setLastMusic(int track) { lastMusic = track; }
    static int getLastMusic() { return lastMusic; }

    // True when index + 1 is at most the level count.
    static bool hasNextLevel();
    // Advances index and loads the scene "level"; with no next level it logs
    // "game completed!" and changes nothing. The fade before it is the caller's.
    static void loadNextLevel();
    // Unlocks the level after index (its lock key becomes 0); with no next level
    // it logs "game completed!" and writes nothing.
    static void unlockNextLevel();

    // "0" + minutes + ":" + two-digit seconds: 135 -> "02:15", 9 -> "00:09".
    // -1 (no result), and any other negative time, gives "--:--". Hours are dropped.
    static std::string convertTime(std::int32_t time);
    static float getTimer() { return static_cast<float>(timer); }
    static std::int32_t getCountLevels() { return levels_count; }
    // 3 stars up to 37.5 % of the timer used, 2 up to 55.6 %, 1 up to 85.2 %, else 0
    // (each bound included): 50 s -> 3, 75 s -> 2, 115 s -> 1, 116 s -> 0.
    static int getCountStarsByTime(std::int32_t time);

    // The archive password, derived on the first call and kept for the run.
    static const std::string& getPasswordForZip();

    // One picture entry of a level archive as a sprite over the whole decoded
    // texture, pivot at the lower-left corner, default density (100 pixels per
    // unit); decoded anew at each call. Null when the archive is missing (the
    // ZIP reader is then not touched) or the entry can't be read or decoded.
    static std::shared_ptr<engine::Sprite> getSpriteFromResources(int index,
                                                                  const std::string& name);
    // Several picture entries of one level archive at once: result i is what
    // getSpriteFromResources(index, names[i]) gives. The archive is read and the
    // pictures decoded by a few worker threads that are all done before it
    // returns; textures and sprites are made on the calling thread. The largest
    // picture goes first: it starts first. All null
    // when the archive is missing (the ZIP reader is then not touched).
    static std::vector<std::shared_ptr<engine::Sprite>> getSpritesFromResources(
        int index, const std::vector<std::string>& names);
    // Reads and decodes a picture entry of a level's archive again, for a
    // texture whose pixels were given back after upload.
    static engine::Texture::Source archivePicture(int level, const std::string& entry);
    // One entry of a level archive as UTF-8 text; empty when it can't be read.
    static std::string getTextAssetFromZip(int level, const std::string& name);
    // True when the level's archive file exists.
    static bool checkLevelExist(int index);

    // The archive of a level: <storage>/levels/<level>.zip.
    static std::string archivePath(int level);

    // The engine loadNextLevel loads scenes on, kept by the game context: set
    // by the creation step of the component created last; the app or a test
    // may set it directly. Cleared when the last component on that engine
    // goes. Null: loadNextLevel logs and loads nothing.
    static void setEngine(engine::Engine* engine) { sceneEngine() = engine; }
    static engine::Engine* getEngine() { return sceneEngine(); }

  protected:
    void onCreate() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

  private:
    static int index;
    static int lastMusic;
    static constexpr std::int32_t levels_count = 120;
    static constexpr std::int32_t timer = 135;
    static std::optional<std::string> runtimePasswordForZip;
};

}  // namespace game
