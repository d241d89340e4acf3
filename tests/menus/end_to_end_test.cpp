// The real binary in a window on a fresh data folder, driven by a script as a
// player would go: the start menu, the selection, a won level, the next one,
// back out to the menu and quit; then a second run resets the progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/store/Store.h"
#include "tests/support/app_run_game.h"
#include "tests/support/render_Xvfb.h"

namespace {

class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        xvfb_.SetUp();
        dir_ =
            std::filesystem::temp_directory_path() / ("ho_menus_e2e_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        xvfb_.TearDown();
    }

    testsupport::GameRun play(const std::string& steps, const std::string& extra = "") {
        const auto script = dir_ / "script.txt";
        std::ofstream(script) << steps;
        // The time limit ends a run whose script went astray.
        return testsupport::runGameBinary("--data-dir " + (dir_ / "data").string() + " --script " +
                                          script.string() + " --seconds 120 " + extra);
    }

    // The stored value of a key, or nothing when it is absent.
    std::optional<int> stored(const std::string& key) {
        auto store = platform::openSqliteStore((dir_ / "data" / "store.sqlite").string());
        if (!store || !store->hasKey(key)) return std::nullopt;
        return store->getInt(key, 0);
    }
    void store(const std::string& key, int value) {
        auto s = platform::openSqliteStore((dir_ / "data" / "store.sqlite").string());
        ASSERT_TRUE(s);
        s->setInt(key, value);
    }

    testsupport::XvfbEnvironment xvfb_;
    std::filesystem::path dir_;
};

TEST_F(EndToEnd, APlayerGoesFromTheMenuThroughTwoLevelsAndBackOutThenResetsTheProgress) {
    // The settings open by themselves on the first start; back closes them.
    const std::string firstRun =
        "wait 1.5\nback\nwait 1.5\n"
        "tap btn_play\nwait-for 40 level_item(Clone)\n"     // 120 cells, one a frame
        "tap level_item(Clone)\nwait-for 60 button_next\n"  // level 1, won by autoplay
        "tap button_next\nwait-for 40 btn_back\n"           // level 2, once its title is over
        "tap btn_back\nwait-for 5 button_exit_yes\n"
        "tap button_exit_yes\nwait-for 40 level_item(Clone)\n"  // the selection again
        "back\nwait-for 10 btn_play\n"                          // the start menu
        "back\nwait 5\n";                                       // quits
    testsupport::GameRun run = play(firstRun, "--autoplay");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("RUN start_menu"), std::string::npos);
    EXPECT_NE(run.output.find("menu: quit"), std::string::npos) << run.output;
    for (int level = 1; level <= 3; ++level) {
        EXPECT_TRUE(
            std::filesystem::exists(dir_ / "data" / "levels" / (std::to_string(level) + ".zip")));
    }
    const std::map<std::string, std::optional<int>> afterPlay = {
        {"level_1_lock", 0},
        {"level_2_lock", 0},
        {"level_3_lock", std::nullopt},
        {"countStarsForDeletePassedlevels", 1},
        {"downloaderFirstShowed", 1},
        {"firstTimeUnpackStartLevels", 1},
        {"level_2_score", std::nullopt},
        {"rating_showed", std::nullopt},
        {"enable_music", std::nullopt},
    };
    for (const auto& [key, value] : afterPlay) EXPECT_EQ(stored(key), value) << key;
    const auto best = stored("level_1_score");
    ASSERT_TRUE(best);
    EXPECT_GT(*best, 0);
    EXPECT_LE(*best, 136);
    const auto hints = stored("countHints");
    ASSERT_TRUE(hints);
    EXPECT_TRUE(*hints == 5 || *hints == 6) << *hints;

    // Second run: music off and 7 hints survive a reset; everything else goes,
    // and the settings panel opens by itself again (back closes it and marks
    // the key anew, then quits).
    store("countHints", 7);
    const std::string resetRun =
        "wait 1.5\ntap btn_settings\nwait 1\ntap tgl_music\nwait 0.3\n"
        "tap btn_reset\nwait-for 3 btn_yes\ntap btn_yes\nwait 1.5\nwait-for 10 btn_play\nwait 1\n"
        "back\nwait 1.5\nback\nwait 2\n";
    run = play(resetRun);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::map<std::string, std::optional<int>> afterReset = {
        {"enable_music", 0},
        {"enable_sounds", 1},
        {"countHints", 7},
        {"level_1_lock", 0},
        {"level_2_lock", std::nullopt},
        {"level_1_score", std::nullopt},
        {"countStarsForDeletePassedlevels", 1},
        {"downloaderFirstShowed", 1},
        {"firstTimeUnpackStartLevels", 1},
    };
    for (const auto& [key, value] : afterReset) EXPECT_EQ(stored(key), value) << key;
}

}  // namespace
