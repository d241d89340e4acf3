// The start menu's free-hints video against the real coordinator and advert
// layer: watched to its end it adds hints to the stored count, whatever the
// count is, and the button's badge shows the new count; a skip adds nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "game/ads/AdOverlay.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/menus/Start_menu.h"
#include "game/scenes/StartMenuScene.h"
#include "tests/ads/ads_world.h"

namespace {

using adstest::AdWorld;

struct RewardCase {
    const char* name;
    int storedHints;
    double watchSeconds;
    int expectedHints;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuVideo : public ::testing::TestWithParam<RewardCase> {};

TEST_P(MenuVideo, AWatchedVideoAddsHintsAndTheBadgeShowsThem) {
    const RewardCase& c = GetParam();
    AdWorld w;
    w.store.setInt(game::keys::countHints, c.storedHints);
    w.store.setInt(game::keys::downloaderFirstShowed, 1);  // no settings panel over the buttons
    game::registerStartMenuScene(w.h.engine);
    w.h.engine.scenes().loadScene("start_menu");
    w.h.engine.loop().runFrame();
    auto* menu = w.h.engine.findByType<game::Start_menu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(w.ads(), nullptr);
    ASSERT_TRUE(w.runUntil([&] { return w.ads()->getStatusRewardedVideo() && w.idle(); }));
    w.runFor(1.2);  // the menu has faded in
    ASSERT_TRUE(w.tap("btn_videoAds"));
    w.runFor(0.3);
    ASSERT_TRUE(w.h.engine.findByType<game::AdOverlay>()->showing());
    w.runFor(c.watchSeconds);
    ASSERT_TRUE(w.tap("ad_close"));
    ASSERT_TRUE(w.runUntil([&] { return w.logCount("RewardBasedVideoClosed") == 1; }));
    w.runFor(0.2);
    EXPECT_EQ(w.store.getInt(game::keys::countHints, -100), c.expectedHints);
    ASSERT_TRUE(menu->countHints_text);
    EXPECT_EQ(menu->countHints_text->text(), std::to_string(c.expectedHints));
}

INSTANTIATE_TEST_SUITE_P(Rewards, MenuVideo,
                         ::testing::Values(RewardCase{"WatchedWithHintsLeftAddsTwo", 5,
                                                      game::AdOverlay::kVideoSeconds + 0.5, 7},
                                           RewardCase{"WatchedWithNoneLeftGivesTwo", 0,
                                                      game::AdOverlay::kVideoSeconds + 0.5, 2},
                                           RewardCase{"SkippedAddsNothing", 5, 2, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
