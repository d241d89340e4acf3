// The advert layer and the consent dialog at every window size the game is
// checked on: the label, the countdown and the close or continue control are
// on the screen and can be tapped; and the layer speaks the game's language.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/Graphic.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/consent/ConsentDialog.h"
#include "game/core/Level_Manager.h"
#include "game/services/Localization.h"
#include "tests/ads/ads_world.h"
#include "tests/support/ui_layout_check.h"

namespace {

using adstest::AdWorld;
using testsupport::faultList;
// Existence and layout are checked apart: layoutFaults gets the engine but not the names, so a
// control that was never created has to be caught by the find loop. The checks are EXPECTs, so one
// bad screen is reported and the caller still goes on to the next.
void expectOnScreen(AdWorld& w, const std::string& screen,
                    std::initializer_list<const char*> names) {
    for (const char* name : names)
        EXPECT_NE(w.h.engine.find(name), nullptr) << screen << ": " << name;
    const auto faults = testsupport::layoutFaults(w.h.engine);
    EXPECT_TRUE(faults.empty()) << screen << ":" << faultList(faults);
}

class AdLayoutAt : public ::testing::TestWithParam<testsupport::ScreenSize> {};

// One world passes through the four screens in turn, so each has to be closed before the next can
// open. The ASSERTs on taps and closing log lines stop the run there, as a screen left open would
// spoil the checks after it.
TEST_P(AdLayoutAt, EveryAdvertAndTheConsentDialogFitTheWindow) {
    const testsupport::ScreenSize s = GetParam();
    AdWorld w;
    // Set before the start so that each layer is built at this size; a resize while an advert
    // shows has its own test below.
    w.h.backend.setScreenSize(s.width, s.height);
    game::ADS& ads = w.startAndLoad();

    ads.ShowInterstitialAds();
    w.runFor(game::AdOverlay::kCloseDelay + 0.3);
    expectOnScreen(w, "interstitial", {"ad_badge", "ad_close"});
    ASSERT_TRUE(w.tap("ad_close"));
    ASSERT_TRUE(w.runUntil([&] { return w.logCount("InterstitialClosed") == 1; }));

    // A loaded video is not enough: idle() also waits until no request of the ad network is
    // pending.
    ASSERT_TRUE(w.runUntil([&] { return ads.getStatusRewardedVideo() && w.idle(); }));
    w.runFor(0.2);
    ads.ShowVideoAds();
    w.runFor(1);
    expectOnScreen(w, "rewarded", {"ad_badge", "ad_countdown", "ad_progress_track", "ad_close"});
    ASSERT_TRUE(w.tap("ad_close"));
    ASSERT_TRUE(w.runUntil([&] { return w.logCount("RewardBasedVideoClosed") == 1; }));

    game::Level_Manager::setIndex(11);
    // The fake clock jumps 5 * 60'000 = 300,000 ms without running a frame. The level and the
    // clock are both set before resumeApp(), which brings up the app-open advert.
    w.clock.advanceMs(5 * 60'000);
    w.h.backend.input().resumeApp();
    w.runFor(0.3);
    expectOnScreen(w, "app-open", {"ad_badge", "ad_continue"});
    ASSERT_TRUE(w.tap("ad_continue"));
    ASSERT_TRUE(w.runUntil([&] { return w.logCount("Closed app open ad") == 1; }));
    game::Level_Manager::setIndex(1);

    // The world's default answer places the player outside the EEA, so no dialog comes up by
    // itself and the test starts the routine directly.
    ads.routines().start(ads.ShowGDPRConsentDialogAndWait());
    w.runFor(0.2);
    expectOnScreen(w, "consent dialog", {consent::Dialog::kObjectName});
    ASSERT_TRUE(w.tap(consent::Dialog::kCloseName));
    w.runFor(0.2);
    EXPECT_FALSE(consent::Dialog::isVisible(w.h.engine));
}

INSTANTIATE_TEST_SUITE_P(Windows, AdLayoutAt, ::testing::ValuesIn(testsupport::kScreenSizes),
                         [](const auto& p) {
                             // Test names must be unique and allow only letters, digits and
                             // underscores, hence the "x": 800 by 600 would become 800x600. A size
                             // listed twice would clash.
                             return std::to_string(p.param.width) + "x" +
                                    std::to_string(p.param.height);
                         });

// A window resized while an advert shows keeps its controls on the screen.
TEST(AdLayout, AResizedWindowKeepsTheCloseControlOnTheScreen) {
    AdWorld w;
    game::ADS& ads = w.startAndLoad();
    ads.ShowInterstitialAds();
    w.runFor(game::AdOverlay::kCloseDelay + 0.3);
    // The same interstitial stays open through every size, so the controls must follow each change
    // and not just be placed well when created.
    for (const testsupport::ScreenSize& s : testsupport::kScreenSizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        w.h.backend.setScreenSize(s.width, s.height);
        // At 1/60 s a frame this is about six frames for the layout to take up the new size.
        w.runFor(0.1);
        expectOnScreen(w, "interstitial", {"ad_badge", "ad_close"});
    }
    EXPECT_TRUE(w.tap("ad_close"));
}

// Looks at the object's own text first, then at its first child's. The bracketed results tell a
// missing object from one without text in a failure message.
std::string textOf(AdWorld& w, const std::string& name) {
    engine::Object* o = w.h.engine.find(name);
    if (!o) return "<none>";
    if (auto* t = o->getComponent<engine::Text>()) return t->text();
    if (o->childCount() > 0) {
        if (auto* t = o->child(0)->getComponent<engine::Text>()) return t->text();
    }
    return "<no text>";
}

// Reads the game's own ads.json, so rewording these terms there means changing the expected texts
// here.
TEST(AdLayout, TheLayersOwnTextsFollowTheGamesLanguage) {
    std::ifstream file(std::string(HO_TEST_SOURCE_DIR) +
                       "/content/resources/localization/ads.json");
    std::stringstream table;
    table << file.rdbuf();
    game::Localization terms;
    ASSERT_TRUE(terms.addTable(table.str(), "ads.json"));
    ASSERT_TRUE(terms.setCurrentLanguage("ru"));
    game::setLocalization(&terms);
    {
        // The block ends the world while the table is still registered; the pointer to the local
        // terms is cleared after that.
        AdWorld w;
        game::ADS& ads = w.startAndLoad();
        ads.ShowVideoAds();
        w.runFor(1);
        EXPECT_EQ(textOf(w, "ad_badge"), "Реклама");
        // rfind with position 0 tests for a prefix, as the rest of the text is the changing
        // countdown.
        EXPECT_EQ(textOf(w, "ad_countdown").rfind("Награда через ", 0), 0u)
            << textOf(w, "ad_countdown");
        ASSERT_TRUE(w.tap("ad_close"));
        ASSERT_TRUE(w.runUntil([&] { return w.logCount("RewardBasedVideoClosed") == 1; }));

        // The language changed meanwhile: the next advert shows it.
        ASSERT_TRUE(terms.setCurrentLanguage("ja"));
        game::Level_Manager::setIndex(11);
        w.clock.advanceMs(5 * 60'000);
        w.h.backend.input().resumeApp();
        w.runFor(0.3);
        EXPECT_EQ(textOf(w, "ad_badge"), "広告");
        EXPECT_EQ(textOf(w, "ad_continue"), "アプリに戻る");
        EXPECT_TRUE(w.tap("ad_continue"));
        w.runFor(0.2);
        game::Level_Manager::setIndex(1);
    }
    game::setLocalization(nullptr);
}

}  // namespace
