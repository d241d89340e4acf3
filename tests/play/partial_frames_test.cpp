// The game's own scenes in a real window, drawn as the game draws them: only
// the rectangles that changed since the last frame. Every frame must show what
// the same frame drawn whole shows. One frame of each scene is kept, drawn
// both ways, as build/<tree>/frames_changed_<scene>.png and
// build/<tree>/frames_whole_<scene>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/RunContext.h"
#include "engine/backend_sdl/SdlBackend.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "tests/support/temp_folder.h"

namespace {

// The pixels of two frames differ nowhere; where they do is said.
::testing::AssertionResult sameFrame(const platform::Image& drawn, const platform::Image& whole) {
    if (drawn.width != whole.width || drawn.height != whole.height || drawn.empty())
        return ::testing::AssertionFailure() << "no frame, or frames of two sizes";
    long long differ = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < drawn.rgba.size(); i += 4)
        if (std::memcmp(&drawn.rgba[i], &whole.rgba[i], 3) != 0 && differ++ == 0) first = i / 4;
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differ << " pixels differ, the first at " << first % std::size_t(drawn.width) << ","
           << first / std::size_t(drawn.width);
}

struct SceneRun {
    SceneRun() {
        const char* env = std::getenv("HO_RESOURCES");
        if (env) platform::setResourcesRoot(env);
        engine::sdl::WindowOptions options;
        options.vsync = false;
        options.audio = false;
        options.resizable = false;
        window = engine::sdl::SdlBackend::create(options);
        if (!window) return;
        engine = std::make_unique<engine::Engine>(*window);
        app::installEngineSystems(*engine);
        app::registerScenes(*engine);
        run = std::make_unique<app::RunContext>(*engine);
    }
    ~SceneRun() {
        run.reset();
        engine.reset();
        window.reset();
    }
    // Runs `frames` frames of the scene; checks every `every`-th against the
    // same frame drawn whole, and keeps the last one checked as two pictures.
    void check(const std::string& scene, int frames, int every) {
        engine->scenes().loadScene(scene);
        int partial = 0;
        platform::Image drawn, whole;
        for (int f = 1; f <= frames; ++f) {
            engine->loop().runFrame();
            if (!window->gl().lastFrameDrawnWhole() && !window->gl().lastDamage().empty())
                ++partial;
            if (f % every != 0) continue;
            drawn = window->gl().readPixels();
            whole = window->gl().redrawWhole();
            EXPECT_TRUE(sameFrame(drawn, whole)) << scene << ", frame " << f;
        }
        EXPECT_GT(partial, 0) << scene << ": no frame was drawn in part";
        const std::string dir = HO_TEST_BINARY_DIR;
        platform::savePng(drawn, dir + "/frames_changed_" + scene + ".png");
        platform::savePng(whole, dir + "/frames_whole_" + scene + ".png");
    }

    platform::MemoryStore store;
    platform::ServiceScope services{{.store = &store}};
    testsupport::TempStorage storage;
    std::unique_ptr<engine::sdl::SdlBackend> window;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<app::RunContext> run;
};

TEST(PartialFrames, TheStartMenuAndALevelShowWhatWholeFramesShow) {
    SceneRun run;
    ASSERT_TRUE(run.window) << "no window";
    // The settings panel was closed before, so the title with its circling
    // clouds and bursting sparkle shows; the first start copies the first
    // levels out of the package.
    run.store.setInt(game::keys::downloaderFirstShowed, 1);
    run.check("start_menu", 240, 40);
    ASSERT_TRUE(platform::exists(game::Level_Manager::archivePath(1)));
    game::Level_Manager::setIndex(1);
    // The fade, the title, the countdown.
    run.check("level", 300, 50);
}

}  // namespace
