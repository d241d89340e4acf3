// The start menu and the level selection at every window size the game is
// checked on: nothing drawn leaves the screen and no two controls the player
// can tap overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/presentation/ScreenRatio.h"
#include "tests/menus/menu_world.h"
#include "tests/support/ui_layout_check.h"

namespace {

using testsupport::faultList;
using testsupport::kScreenSizes;

TEST(MenuScreenSizes, TheStartMenuAndTheSelectionFitEveryWindow) {
    for (const testsupport::ScreenSize& s : kScreenSizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        game::ScreenRatioCorrector::canvasScale = 0;  // a fresh device
        menutest::MenuWorld w;
        w.harness.backend.setScreenSize(s.width, s.height);
        game::Start_menu& menu = w.openStartMenu();
        w.engine.runSeconds(2);  // the settings open by themselves on a first start
        auto faults = testsupport::layoutFaults(w.engine);
        EXPECT_TRUE(faults.empty()) << "settings:" << faultList(faults);
        menu.closeSettings();
        w.engine.runSeconds(1);
        faults = testsupport::layoutFaults(w.engine);
        EXPECT_TRUE(faults.empty()) << "start menu:" << faultList(faults);

        w.openSelection();
        w.runUntilBuilt();
        w.engine.runFrame();
        faults = testsupport::layoutFaults(w.engine);
        EXPECT_TRUE(faults.empty()) << "selection:" << faultList(faults);
    }
    game::ScreenRatioCorrector::canvasScale = 0;
}

}  // namespace
