/*
 * Exercises Level_Manager from its pure helpers through level archives to the component in a
 * running engine. Its index, caches and engine pointer are static and outlast a test, so the
 * LevelArchiveTest fixture resets them each time and supplies temporary storage, a memory store
 * and a small term table. Archives are written to archivePath with getPasswordForZip, then read
 * back through the methods under test. The component tests add an engine and follow how creation,
 * scene loads and teardown change the static state.
 */
#include "game/core/Level_Manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "game/core/Keys.h"
#include "game/services/Localization.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "platform/zip/Zip.h"
#include "tests/game_core/game_core_support.h"
#include "tests/support/engine_harness.h"

using game::Level_Manager;

namespace {

// ---------------------------------------------------------------- pure helpers

TEST(LevelManagerTime, ConvertTimeFormatsEveryScreensTime) {
    // Whole minutes come first, then the remaining seconds: 135 is 2 * 60 + 15 and gives 02:15.
    // Negative times show dashes, whatever their size.
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {
        {-1, "--:--"}, {0, "00:00"},   {9, "00:09"},     {10, "00:10"},   {59, "00:59"},
        {60, "01:00"}, {135, "02:15"}, {3599, "059:59"}, {3600, "00:00"}, {-7, "--:--"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Level_Manager::convertTime(c.seconds), c.text) << c.seconds;
    }
}

TEST(LevelManagerTime, StarsChangeExactlyAtTheBounds) {
    // Each bound is tried on both sides, and the bound itself still earns the better rating: 75
    // seconds gives 2 stars, 76 gives 1.
    const struct {
        std::int32_t seconds;
        int stars;
    } cases[] = {
        {0, 3}, {50, 3}, {51, 2}, {75, 2}, {76, 1}, {115, 1}, {116, 0}, {135, 0}, {500, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Level_Manager::getCountStarsByTime(c.seconds), c.stars) << c.seconds;
    }
    // A full timer of 135 seconds lies past the last bound of 115, so it earns no star.
    EXPECT_EQ(Level_Manager::getTimer(), 135.0f);
    EXPECT_EQ(Level_Manager::getCountLevels(), 120);
}

TEST(LevelManagerPassword, IsDerivedFromThePassphraseOnce) {
    EXPECT_EQ(Level_Manager::getPasswordForZip(), "UzDBAadytwhD1OEhGs2wxk==");
    // The password keeps its first value although the scope puts another passphrase in force. The
    // first call in the process fixes it, so the expected text holds only if the usual settings
    // were current at that call.
    platform::Settings other = platform::currentSettings();
    other.archivePassphrase = "something else";
    platform::ServiceScope scope({.settings = &other});
    EXPECT_EQ(Level_Manager::getPasswordForZip(), "UzDBAadytwhD1OEhGs2wxk==");
}

// ---------------------------------------------------------------- archives

// Private storage in a temporary folder, a memory store, a small term table, and
// the class-wide state of Level_Manager back at its start values.
class LevelArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::setLocalization(&terms);
        ASSERT_TRUE(terms.addTable(R"({"languages": ["de", "en"],
            "terms": {"level_3_name": {"de": "Der Dachboden", "en": "The attic"}}})",
                                   "test table"));
        ASSERT_TRUE(terms.setCurrentLanguage("en"));
        // Both caches start out empty, so tests that create no component also show that
        // getLevelName works without one having sized them.
        Level_Manager::setIndex(1);
        Level_Manager::previews.clear();
        Level_Manager::levelNames.clear();
        Level_Manager::setEngine(nullptr);
        ASSERT_TRUE(platform::createFolder(platform::storagePath("levels")));
    }
    void TearDown() override {
        // The engines of the tests are local to them and already gone, and terms dies with the
        // fixture, so neither static pointer may outlive this point.
        Level_Manager::setEngine(nullptr);
        game::setLocalization(nullptr);
    }

    // A 3 x 2 picture: red top-left corner, the rest blue.
    static std::vector<std::uint8_t> smallPng(const std::string& folder) {
        platform::Image image;
        image.width = 3;
        image.height = 2;
        image.rgba.assign(3 * 2 * 4, 0);
        // First every pixel becomes opaque blue; then pixel 0 gets red and loses its blue, while
        // its alpha stays 255.
        for (int i = 0; i < 6; ++i) {
            image.rgba[i * 4 + 2] = 255;
            image.rgba[i * 4 + 3] = 255;
        }
        image.rgba[0] = 255;
        image.rgba[2] = 0;
        // The path is plain concatenation, so the folder must end with a slash, as storage.path()
        // does.
        const std::string path = folder + "picture.png";
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. If saving
        // fails, the test is marked failed and goes on with whatever bytes can be read.
        EXPECT_TRUE(platform::savePng(image, path));
        return platform::readFile(path).value_or(std::vector<std::uint8_t>{});
    }

    static void writeLevel(int level, const std::string& dataJson,
                           const std::vector<std::uint8_t>& png) {
        const std::string n = std::to_string(level);
        // broken.png holds text instead of picture data, to reach the decoding failure, and
        // hash.txt lies outside the level folder, to show that reads stay inside it.
        std::vector<platform::ZipEntry> entries = {
            {n + "/data.json", std::vector<std::uint8_t>(dataJson.begin(), dataJson.end())},
            {n + "/preview.png", png, true},
            {n + "/broken.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'}},
            {"hash.txt", {'a', 'b', 'c'}},
        };
        // A failing ASSERT leaves only this helper; the calling test runs on, already marked as
        // failed.
        ASSERT_TRUE(platform::writeZip(Level_Manager::archivePath(level), entries,
                                       Level_Manager::getPasswordForZip()));
    }

    gamecore_test::TempStorage storage;
    gamecore_test::LogRecorder log;
    platform::MemoryStore store;
    // Holds the address of store, so it is declared after it and ends before it.
    platform::ServiceScope services{{.store = &store}};
    game::Localization terms;
};

TEST_F(LevelArchiveTest, ArchiveLivesInTheLevelsFolderOfPrivateStorage) {
    EXPECT_EQ(Level_Manager::archivePath(7), storage.path() + "levels/7.zip");
    EXPECT_FALSE(Level_Manager::checkLevelExist(3));
    writeLevel(3, "{}", smallPng(storage.path()));
    EXPECT_TRUE(Level_Manager::checkLevelExist(3));
    EXPECT_FALSE(Level_Manager::checkLevelExist(4));
}

TEST_F(LevelArchiveTest, TextEntriesAreReadFromTheLevelFolder) {
    const std::string data = R"({"levelName": "level_3_name"})";
    writeLevel(3, data, smallPng(storage.path()));
    // Each failure gives the same empty text, so a caller cannot tell a missing archive from a
    // missing or empty entry.
    const struct {
        int level;
        const char* name;
        std::string text;
    } cases[] = {
        {3, "data.json", data},
        {3, "missing.json", ""},
        {3, "hash.txt", ""},   // at the archive's root, not in the level folder
        {4, "data.json", ""},  // no archive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Level_Manager::getTextAssetFromZip(c.level, c.name), c.text)
            << c.level << "/" << c.name;
    }
}

TEST_F(LevelArchiveTest, PictureEntryBecomesAWholeTextureSpriteWithLowerLeftPivot) {
    writeLevel(3, "{}", smallPng(storage.path()));
    std::shared_ptr<engine::Sprite> sprite =
        Level_Manager::getSpriteFromResources(3, "preview.png");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(sprite->texture->width(), 3);
    EXPECT_EQ(sprite->texture->height(), 2);
    EXPECT_EQ(sprite->pixelRect().x, 0);
    EXPECT_EQ(sprite->pixelRect().y, 0);
    EXPECT_EQ(sprite->pixelRect().w, 3);
    EXPECT_EQ(sprite->pixelRect().h, 2);
    EXPECT_EQ(sprite->pivot.x, 0.0f);
    EXPECT_EQ(sprite->pivot.y, 0.0f);
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    // The red pixel is in the top-left corner and pixel(2, 1) is the opposite one, so a picture
    // flipped or turned while decoding would fail here.
    const std::uint8_t* corner = sprite->texture->image().pixel(0, 0);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[2], 0);
    const std::uint8_t* other = sprite->texture->image().pixel(2, 1);
    EXPECT_EQ(other[0], 0);
    EXPECT_EQ(other[2], 255);

    // Decoded anew at each call.
    EXPECT_NE(Level_Manager::getSpriteFromResources(3, "preview.png")->texture, sprite->texture);
    // An entry that cannot be decoded and one that is absent both give a null sprite, not an empty
    // one.
    EXPECT_FALSE(Level_Manager::getSpriteFromResources(3, "broken.png"));
    EXPECT_FALSE(Level_Manager::getSpriteFromResources(3, "missing.png"));
}

TEST_F(LevelArchiveTest, MissingArchiveGivesNoPictureWithoutOpeningTheReader) {
    // Lines logged earlier must not count: the word "zip" in the log is the sign that the archive
    // reader was reached.
    log.clear();
    EXPECT_FALSE(Level_Manager::getSpriteFromResources(4, "preview.png"));
    EXPECT_FALSE(log.contains("zip"));
    // The text read has no such check: the reader itself finds nothing.
    EXPECT_EQ(Level_Manager::getTextAssetFromZip(4, "data.json"), "");
    EXPECT_TRUE(log.contains("zip"));
}

TEST_F(LevelArchiveTest, LevelNameCachesTheTermAndTranslatesAtEachCall) {
    writeLevel(3, R"({"levelName": "level_3_name"})", smallPng(storage.path()));
    EXPECT_EQ(Level_Manager::getLevelName(3), "The attic");
    // Level 3 is at index 2, one less than its number. The cache holds the term and not its
    // translation, so a change of language needs no clearing.
    EXPECT_EQ(Level_Manager::levelNames[2], "level_3_name");

    // The term is cached: the archive is no longer needed.
    ASSERT_TRUE(platform::remove(Level_Manager::archivePath(3)));
    ASSERT_TRUE(terms.setCurrentLanguage("de"));
    EXPECT_EQ(Level_Manager::getLevelName(3), "Der Dachboden");
}

TEST_F(LevelArchiveTest, LevelNameIsEmptyWhenThereIsNoNameToShow) {
    writeLevel(5, R"({"levelName": ""})", smallPng(storage.path()));
    writeLevel(6, R"({"levelName": 12})", smallPng(storage.path()));
    writeLevel(7, R"({"levelName": "not_in_the_table"})", smallPng(storage.path()));
    const struct {
        int level;
        std::string name;
    } cases[] = {
        {5, ""},                  // empty term
        {6, ""},                  // description that does not map
        {8, ""},                  // no archive
        {7, "not_in_the_table"},  // what the service gives for a missing term
        {0, ""},
        {121, ""},
        {-3, ""},  // outside 1..120
    };
    // Levels 0, 121 and -3 would be the cache indexes -1, 120 and -4, outside its 120 entries, so
    // they must be turned away before any lookup.
    for (const auto& c : cases) {
        EXPECT_EQ(Level_Manager::getLevelName(c.level), c.name) << c.level;
    }
    // An empty term is not kept: a replaced archive shows its name.
    writeLevel(5, R"({"levelName": "level_3_name"})", smallPng(storage.path()));
    EXPECT_EQ(Level_Manager::getLevelName(5), "The attic");
}

// ---------------------------------------------------------------- the component

TEST_F(LevelArchiveTest, CreationSetsTheScreenFactorsAndKeepsEarlierCaches) {
    enginetest::EngineHarness h(1024, 768);
    h.engine.createObject("GameManager")->addComponent<Level_Manager>();
    // The scale is the screen width over 960. The second factor follows the screen's shape: 1920 x
    // 1080 gives about 1, the narrower 1024 x 768 about 1.3335.
    EXPECT_FLOAT_EQ(Level_Manager::scaleDegree, 1024.0f / 960.0f);
    EXPECT_NEAR(Level_Manager::degreeScreenResolution, 1.3335f, 1e-4);
    ASSERT_EQ(Level_Manager::previews.size(), 120u);
    ASSERT_EQ(Level_Manager::levelNames.size(), 120u);
    EXPECT_EQ(Level_Manager::getEngine(), &h.engine);

    // Entries planted between two creations show that the second one leaves filled caches alone,
    // while the screen factors are computed anew: 1920 / 960 is 2.
    auto preview = std::make_shared<engine::Sprite>();
    Level_Manager::previews[9] = preview;
    Level_Manager::levelNames[9] = "level_10_name";
    h.backend.setScreenSize(1920, 1080);
    h.engine.createObject("Other")->addComponent<Level_Manager>();
    EXPECT_EQ(Level_Manager::previews[9], preview);
    EXPECT_EQ(Level_Manager::levelNames[9], "level_10_name");
    EXPECT_FLOAT_EQ(Level_Manager::scaleDegree, 2.0f);
    EXPECT_NEAR(Level_Manager::degreeScreenResolution, 1.0f, 1e-3);
}

TEST_F(LevelArchiveTest, NextLevelAtTheEndOfTheLevelList) {
    // Level 120 is the last one: from 119 there is one step left, from 120 none, and the index
    // must not reach 121.
    const struct {
        int index;
        bool hasNext;
        int indexAfterLoad;
        bool loadsScene;
    } cases[] = {
        {119, true, 120, true},
        {120, false, 120, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        enginetest::EngineHarness h;
        int builds = 0;
        h.engine.scenes().registerScene("level", [&](engine::Engine& e) {
            ++builds;
            e.createObject("GameManager")->addComponent<Level_Manager>();
        });
        // This component hands Level_Manager the engine that loadNextLevel needs to load a scene.
        // It is made outside the builder, so it does not count in builds.
        h.engine.createObject("GameManager")->addComponent<Level_Manager>();
        h.engine.loop().runFrame();

        Level_Manager::setIndex(c.index);
        EXPECT_EQ(Level_Manager::hasNextLevel(), c.hasNext);
        Level_Manager::unlockNextLevel();
        // From 119 the lock key of level 120 is written; from 120 no key for a level 121 may
        // appear.
        EXPECT_EQ(store.hasKey(game::levelLockKey(c.index + 1)), c.hasNext);
        if (c.hasNext) {
            // The default is 1, so only a stored 0, meaning unlocked, can satisfy this.
            EXPECT_EQ(store.getInt(game::levelLockKey(c.index + 1), 1), 0);
        }

        Level_Manager::loadNextLevel();
        // The load is only a request until a frame runs; the builder is called in this one.
        h.engine.loop().runFrame();
        EXPECT_EQ(Level_Manager::getIndex(), c.indexAfterLoad);
        EXPECT_EQ(builds, c.loadsScene ? 1 : 0);
        EXPECT_EQ(h.engine.scenes().sceneName() == "level", c.loadsScene);
        // Both unlockNextLevel and loadNextLevel say so at the end.
        EXPECT_EQ(h.logged("game completed!"), !c.hasNext);
        // The engine is new for each case, but the store belongs to the fixture and would carry
        // the lock key over.
        store.deleteAll();
    }
}

TEST_F(LevelArchiveTest, LoadNextLevelWithoutAnEngineOnlyAdvances) {
    // SetUp left the engine pointer null. The index still moves from 4 to 5; only the scene load
    // is dropped, with a log line.
    Level_Manager::setIndex(4);
    Level_Manager::loadNextLevel();
    EXPECT_EQ(Level_Manager::getIndex(), 5);
    EXPECT_TRUE(log.contains("no engine"));
}

TEST_F(LevelArchiveTest, LogsPauseWhenItBeginsAndExitOnlyAtTeardown) {
    gamecore_test::LogRecorder lines;  // outlives the engine
    {
        // The backend comes first because the engine is built on it, so at the end of the block
        // the engine is destroyed before it.
        engine::HeadlessBackend backend;
        engine::Engine e(backend);
        e.scenes().registerScene("start_menu", [](engine::Engine& en) {
            en.createObject("GameManager")->addComponent<Level_Manager>();
        });
        e.scenes().registerScene("select_level", [](engine::Engine& en) {
            en.createObject("GameManager")->addComponent<Level_Manager>();
        });
        e.scenes().loadScene("start_menu");
        e.loop().runFrame();
        backend.input().pauseApp();
        e.loop().runFrame();
        EXPECT_EQ(lines.count("app pause!"), 1);
        // Resuming adds no second line: the count stays at 1, so only the start of a pause is
        // logged.
        backend.input().resumeApp();
        e.loop().runFrame();
        EXPECT_EQ(lines.count("app pause!"), 1);

        // Two components overlap in this change of scene. The one that goes must neither log the
        // exit nor clear the engine pointer, which the new one still relies on.
        e.scenes().loadScene("select_level");  // the old scene's component goes
        e.loop().runFrame();
        EXPECT_FALSE(lines.contains("app exit!"));
        EXPECT_EQ(Level_Manager::getEngine(), &e);
    }
    // Teardown logs the exit once, although two components have existed, and clears the static
    // pointer so that it does not outlive the engine.
    EXPECT_EQ(lines.count("app exit!"), 1);
    EXPECT_EQ(Level_Manager::getEngine(), nullptr);
}

}  // namespace
