// The start menu and the level selection at every window size the game is
// checked on: nothing drawn leaves the screen and no two controls the player
// can tap overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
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
        w.engine.loop().runSeconds(2);  // the settings open by themselves on a first start
        auto faults = testsupport::layoutFaults(w.engine);
        EXPECT_TRUE(faults.empty()) << "settings:" << faultList(faults);
        menu.parts.settings->closeSettings();
        w.engine.loop().runSeconds(1);
        faults = testsupport::layoutFaults(w.engine);
        EXPECT_TRUE(faults.empty()) << "start menu:" << faultList(faults);

        w.openSelection();
        w.runUntilBuilt();
        w.engine.loop().runFrame();
        faults = testsupport::layoutFaults(w.engine);
        EXPECT_TRUE(faults.empty()) << "selection:" << faultList(faults);
    }
    game::ScreenRatioCorrector::canvasScale = 0;
}

// Where a corner control's centre lies, in canvas units from the nearest
// top corner's two edges.
engine::Vec2 insetFromCorner(engine::Engine& e, const char* name, bool right) {
    engine::Object* o = e.find(name);
    if (!o) return {-1, -1};
    const auto centre = engine::screenCentreOf(*o);
    auto* canvas = o->components().inParent<engine::Canvas>()->rootCanvas();
    if (!centre || !canvas) return {-1, -1};
    const float scale = canvas->scaleFactor();
    const float x = right ? float(e.screenWidth()) - centre->x : centre->x;
    return {x / scale, (float(e.screenHeight()) - centre->y) / scale};
}

TEST(MenuScreenSizes, CornerControlsKeepToTheirCornersAndTheListFillsTheHeight) {
    struct Corner {
        const char* name;
        bool right;
        engine::Vec2 inset;  // as at 16:9
    };
    const Corner menuCorners[] = {{"btn_exit", false, {56, 52}},
                                  {"internet_status", true, {56, 52}}};
    for (const testsupport::ScreenSize& s : kScreenSizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        game::ScreenRatioCorrector::canvasScale = 0;
        menutest::MenuWorld w;
        w.harness.backend.setScreenSize(s.width, s.height);
        game::Start_menu& menu = w.openStartMenu();
        menu.parts.settings->closeSettings();
        w.engine.loop().runSeconds(2);
        engine::Canvas::forceUpdateCanvases(w.engine);
        for (const Corner& c : menuCorners) {
            const engine::Vec2 at = insetFromCorner(w.engine, c.name, c.right);
            EXPECT_NEAR(at.x, c.inset.x, 2) << c.name;
            EXPECT_NEAR(at.y, c.inset.y, 2) << c.name;
        }

        game::Select_level& selection = w.openSelection();
        w.runUntilBuilt();
        w.engine.loop().runFrame();
        engine::Canvas::forceUpdateCanvases(w.engine);
        const engine::Vec2 back = insetFromCorner(w.engine, "btn_back", false);
        EXPECT_NEAR(back.x, 60, 2);
        EXPECT_NEAR(back.y, 54, 2);
        // The viewport reaches down to the bottom edge (but for a margin)
        // and its content is exactly as tall as the 120 cells.
        const engine::RectF view = engine::worldRect(*selection.scroll_view);
        const float scale = selection.scroll_view->components()
                                .inParent<engine::Canvas>()
                                ->rootCanvas()
                                ->scaleFactor();
        EXPECT_LE(view.y / scale, 60) << "empty band under the list";
        EXPECT_NEAR(engine::rectSize(*selection.scroll_content).y, 170 * 120, 1);
    }
    game::ScreenRatioCorrector::canvasScale = 0;
}

}  // namespace
