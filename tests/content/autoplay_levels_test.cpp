// Every generated level can be won: the game plays each one headless through
// the real input path (autoplay taps the centre of each asked item's tap
// area), so an unreachable item or an unwinnable level fails here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/Automation.h"
#include "app/Autoplay.h"
#include "app/EngineSetup.h"
#include "app/Game.h"
#include "engine/audio/AudioClip.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/render/Texture.h"
#include "game/core/Level_Manager.h"
#include "game/level/Level.h"
#include "platform/files/Files.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "tools/content/Packer.h"
#include "tools/content/Validator.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    bool won = false;
    double seconds = 0;  // game time until the win
    int finds = 0;
};

// One level in a fresh engine, as the binary runs it with --autoplay.
Outcome playLevel(int level, const fs::path& storage) {
    platform::setStorageRoot(storage.string());
    platform::MemoryStore store;
    platform::ServiceScope services({.store = &store});
    game::Level_Manager::setIndex(level);
    Outcome out;
    {
        engine::HeadlessBackend headless;
        app::AutomationBackend automation(headless);
        {
            engine::Engine engine(automation);
            app::installEngineSystems(engine);
            engine::ClipLibrary::install(engine).setLoader(
                [](const std::string& name) { return platform::readResource(name); });
            auto& autoplay = engine.addSystem(std::make_unique<app::Autoplay>(automation, 0));
            game::Level_Manager::setEngine(&engine);
            app::registerScenes(engine);
            engine.scenes().loadScene("level");
            // 135 s of countdown is the most a level can last.
            while (engine.clock().time() < 140) {
                engine.loop().runFrame();
                auto* lvl = engine.findByType<game::Level>();
                if (lvl && lvl->round.pause && !lvl->round.gameover &&
                    lvl->round.destroyed_count >= 12) {
                    out.won = true;
                    out.seconds = engine.clock().time();
                    break;
                }
                if (lvl && lvl->round.gameover) break;
            }
            out.finds = autoplay.tapsOnItems();
            game::Level_Manager::setEngine(nullptr);
        }
    }
    return out;
}

class AutoplayLevels : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevels, EveryLevelIsWonByTappingTheAskedItems) {
    const fs::path server = fs::path(std::getenv("HO_BINARY_DIR")) / "levelserver" / "app-glimpa";
    const fs::path storage =
        fs::temp_directory_path() /
        ("ho_autoplay_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
    fs::create_directories(storage / "levels");
    const int first = GetParam(), last = GetParam() + 9;
    for (int level = first; level <= last; ++level) {
        const fs::path archive = server / (std::to_string(level) + ".zip");
        ASSERT_TRUE(fs::exists(archive)) << archive;
        fs::copy_file(archive, storage / "levels" / archive.filename(),
                      fs::copy_options::overwrite_existing);
        Outcome o = playLevel(level, storage);
        EXPECT_TRUE(o.won) << "level " << level << ": not won after " << o.finds << " taps";
        // Twelve finds 0.8 s apart after the title: well inside the countdown.
        EXPECT_LT(o.seconds, 30) << "level " << level;
    }
    fs::remove_all(storage);
}

// The scene pipeline end to end on one small level, so that the renderer cannot rot
// while the committed levels stay as they are: recipe, Blender renders (a quarter of
// the picture size, few samples), the level folder, the packer, the validator, and
// the game opening the archive and autoplay winning it.
TEST(SceneRender, ASmallLevelRendersPacksPassesTheValidatorAndIsWon) {
    const fs::path source = std::getenv("HO_SOURCE_DIR");
    const fs::path binary = std::getenv("HO_BINARY_DIR");
    const fs::path root = fs::temp_directory_path() / ("ho_render_" + std::to_string(::getpid()));
    fs::create_directories(root / "levels");
    const std::string blender =
        "xvfb-run -a blender -b -t 4 --factory-startup --python-exit-code 1 --python " +
        (source / "tools/scenes/render_level.py").string() + " -- ";
    ASSERT_EQ(std::system((blender + "--catalog " + (root / "levels/catalog.json").string() + " >" +
                           (root / "catalog.log").string() + " 2>&1")
                              .c_str()),
              0)
        << "Blender is needed (scripts/deps installs it)";
    // The beach in its first variant, as level 1. A layout that does not work out is
    // tried from other seeds, as scripts/render-levels does.
    const fs::path recipe = root / "recipe.json";
    ASSERT_TRUE(platform::writeFile(
        recipe.string(),
        std::string_view(R"({"level": 1, "place": "beach", "variant": 0, "seed": 7})")));
    int rc = -1;
    for (int reseed = 0; reseed < 3 && rc != 0; ++reseed)
        rc = std::system((blender + "--level 1 --out " + (root / "levels").string() + " --work " +
                          (root / "work").string() + " --tool " +
                          (binary / "tools/level_content").string() + " --recipe " +
                          recipe.string() + " --scale 0.25 --samples 2 --attempts 2 --reseed " +
                          std::to_string(reseed) + " >>" + (root / "render.log").string() + " 2>&1")
                             .c_str());
    ASSERT_EQ(rc, 0) << "see " << (root / "render.log");

    const std::string passphrase =
        platform::Settings::load((source / "content/resources/settings.json").string(), "")
            .archivePassphrase;
    const content::PackResult packed =
        content::pack((root / "levels").string(), (root / "server").string(),
                      (root / "resources").string(), passphrase, 1, 1);
    ASSERT_EQ(packed.packed, 1);
    content::ValidateOptions options;
    options.serverDir = (root / "server").string();
    options.passphrase = passphrase;
    options.expectedLevels = 1;
    options.levelsDir = (root / "levels").string();
    options.catalogFile = (root / "levels/catalog.json").string();
    options.termsFile = (source / "content/resources/localization/levels.json").string();
    const auto faults = content::validate(options);
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;

    fs::create_directories(root / "storage/levels");
    fs::copy_file(root / "server/app-glimpa/1.zip", root / "storage/levels/1.zip");
    const Outcome o = playLevel(1, root / "storage");
    EXPECT_TRUE(o.won) << "not won after " << o.finds << " taps";
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

// Ten levels a test, so ctest spreads the 120 over its workers.
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevels, ::testing::Range(1, 121, 10),
                         [](const auto& tp) { return "From" + std::to_string(tp.param); });

}  // namespace
