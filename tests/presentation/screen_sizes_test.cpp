// Every screen of the level at every window size the game is checked on:
// nothing drawn leaves the screen and no two controls the player can tap
// overlap, in play, paused, with the exit dialog, after a win and a loss.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/level/Level.h"
#include "game/presentation/ScreenRatio.h"
#include "tests/support/level_fixture.h"
#include "tests/support/ui_layout_check.h"

namespace {

using testsupport::faultList;
using testsupport::kScreenSizes;

// A fresh process and device at the size: the wide-screen factor is searched
// again by the level's own canvas.
struct SizedLevel {
    explicit SizedLevel(testsupport::ScreenSize s) {
        game::ScreenRatioCorrector::canvasScale = 0;
        w.harness.backend.setScreenSize(s.width, s.height);
    }
    ~SizedLevel() { game::ScreenRatioCorrector::canvasScale = 0; }
    void expectClean(const std::string& screen) {
        w.engine.loop().runFrame();
        const std::vector<std::string> faults = testsupport::layoutFaults(w.engine);
        EXPECT_TRUE(faults.empty()) << screen << ":" << faultList(faults);
    }
    leveltest::LevelWorld w;
};

TEST(ScreenSizes, TheLevelScreensFitEveryWindow) {
    for (const testsupport::ScreenSize& s : kScreenSizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        {
            SizedLevel sized(s);
            game::Level& level = leveltest::playing(sized.w, 16);
            sized.expectClean("play");
            level.buttonPause();
            sized.w.engine.loop().runSeconds(0.5);
            sized.expectClean("paused");
            level.buttonPause();
            level.button_back();
            sized.w.engine.loop().runSeconds(0.5);
            sized.expectClean("exit dialog");
            level.button_exit_no();
            leveltest::findUntil(sized.w, 12);
            sized.w.engine.loop().runSeconds(4);  // the stars have landed
            sized.expectClean("victory");
        }
        {
            SizedLevel sized(s);
            game::Level& level = leveltest::playing(sized.w);
            level.round.timer = -1;
            sized.w.engine.loop().runSeconds(1);
            ASSERT_TRUE(level.round.gameover);
            sized.expectClean("defeat");
        }
    }
}

}  // namespace
