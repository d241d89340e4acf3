// The advert coordinator and both fallback adapters against a scripted ad
// server: start-up, the order of the networks, retries, rewards, app-open
// adverts and the pause of the game under a shown advert.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdObjects.h"
#include "game/ads/AdOverlay.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "tests/ads/ads_world.h"

namespace {

using adstest::AdWorld;
using adstest::Answer;

// Drives the coordinator inside a small engine world, where a scripted server decides how each
// load ends. Most tests set the standing answers first, then start the world, run frames until a
// log line or request appears, and judge the outcome by the server's request list, the log and the
// overlay. The order matters, because loads go out by themselves during start-up and an answer set
// later would miss the first round. Game time, which a shown advert stops, is read from the
// engine's clock, while `w.clock` is moved by hand to make minutes pass.
TEST(Coordinator, NothingIsRequestedInTheFirstThreeSecondsThenEveryNetworkIs) {
    AdWorld w;
    w.start();
    // Stops just short of the three-second delay, so a request sent even slightly early is caught
    // by the next check.
    w.h.engine.loop().runSeconds(2.9);
    EXPECT_TRUE(w.server.requests().empty());
    // Eight is the full first round: three adverts of the primary network, two of the fallback,
    // and for the reserve its init plus two adverts. Waiting for the total lets the counts below
    // check how it is divided.
    ASSERT_TRUE(w.runUntil([&] { return w.server.requests().size() >= 8; }));
    // One init of the third network and two adverts each of the fallbacks,
    // three of the AdMob network.
    EXPECT_EQ(w.server.requests("primary", "interstitial").size(), 1u);
    EXPECT_EQ(w.server.requests("primary", "rewarded").size(), 1u);
    EXPECT_EQ(w.server.requests("primary", "app_open").size(), 1u);
    EXPECT_EQ(w.server.requests("fallback", "interstitial").size(), 1u);
    EXPECT_EQ(w.server.requests("reserve", "init").size(), 1u);
    // No identifier of the device or the user travels with a request.
    for (const auto& r : w.server.requests()) {
        for (const auto& [k, v] : r.params) {
            // The list names what may be sent, so a parameter added to a request fails here until
            // it is listed, and the message prints its key.
            EXPECT_TRUE(k == "unit" || k == "npa" || k == "consent" || k == "orientation" ||
                        k == "game" || k == "test" || k == "gdpr.consent")
                << k;
        }
    }
}

TEST(Coordinator, ASecondCoordinatorDestroysItselfAndRepeatsNothing) {
    AdWorld w;
    game::ADS& first = w.startAndLoad();
    const double interval = game::ADS::adInterval;
    const auto before = w.server.requests().size();
    // Moves the clock so that an interval taken from it a second time would differ from the saved
    // one. Without this step the equality at the end could hold by accident.
    w.clock.advanceMs(10'000);
    game::addAdObjects(w.h.engine);
    // Four seconds outlast the start-up delay. Requests of a second coordinator that had survived
    // would be in the count by then.
    w.runFor(4);
    EXPECT_EQ(game::ADS::instance.get(), &first);
    EXPECT_EQ(w.h.engine.findAllByType<game::ADS>().size(), 1u);
    EXPECT_EQ(w.h.engine.findAllByType<game::AdOverlay>().size(), 1u);
    EXPECT_EQ(w.server.requests().size(), before);
    EXPECT_EQ(game::ADS::adInterval, interval);
}

// Which network shows a rewarded video and an interstitial when only some have one.
struct OrderCase {
    const char* name;
    Answer admob, yandex, reserve;
    // Serves as both the expected log line and the expected status: a non-empty text also means
    // that a rewarded video must be reported as available.
    const char* shownLog;  // what the showing network logs; empty: nothing is shown
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class NetworkOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NetworkOrder, TheFirstNetworkWithALoadedVideoShowsIt) {
    const OrderCase& c = GetParam();
    AdWorld w;
    // The answers have to stand before `startAndLoad`, which already requests the videos that the
    // test then chooses between.
    w.server.standing("primary", "rewarded", c.admob);
    w.server.standing("fallback", "rewarded", c.yandex);
    w.server.standing("reserve", "rewarded", c.reserve);
    game::ADS& ads = w.startAndLoad();
    EXPECT_EQ(ads.getStatusRewardedVideo(), *c.shownLog != '\0');
    ads.ShowVideoAds();
    w.runFor(0.3);
    auto* overlay = w.h.engine.findByType<game::AdOverlay>();
    ASSERT_NE(overlay, nullptr);
    // Returns here because there is no log line to look for. The closed overlay is the whole
    // expectation of this case.
    if (*c.shownLog == '\0') {
        EXPECT_FALSE(overlay->showing());
        return;
    }
    EXPECT_TRUE(overlay->showing());
    EXPECT_EQ(w.logCount(c.shownLog), 1) << c.shownLog;
}

// Each row after the first takes one more network out of the front of the order. The third row
// mixes `Fail` and `NoFill`, so an error and an empty answer must both pass the turn on to the
// next network.
INSTANTIATE_TEST_SUITE_P(
    Rewarded, NetworkOrder,
    ::testing::Values(OrderCase{"AllLoadedAdMobShows", Answer::Fill, Answer::Fill, Answer::Fill,
                                "RewardBasedVideoOpened"},
                      OrderCase{"AdMobEmptyYandexShows", Answer::NoFill, Answer::Fill, Answer::Fill,
                                "Yandex RewardedAd Shown"},
                      OrderCase{"TwoEmptyTheThirdShows", Answer::Fail, Answer::NoFill, Answer::Fill,
                                "ReserveAds Rewarded_Android started!"},
                      OrderCase{"NothingLoadedNothingShows", Answer::NoFill, Answer::NoFill,
                                Answer::NoFill, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Coordinator, InterstitialsFollowTheSameOrderButNeedTheAdMobObject) {
    AdWorld w;
    w.server.standing("primary", "interstitial", Answer::NoFill);
    w.server.standing("fallback", "interstitial", Answer::NoFill);
    // Uses `start` instead of `startAndLoad` because the first show call has to come before the
    // networks have started.
    game::ADS& ads = w.start();
    // Before the networks start there is no AdMob interstitial object: nothing.
    ads.ShowInterstitialAds();
    EXPECT_FALSE(w.h.engine.findByType<game::AdOverlay>()->showing());
    // By the time the third network reports its advert, the start-up delay is over. The same call
    // that did nothing above can now fall through two empty networks to the reserve.
    w.runUntil([&] { return w.logCount("ReserveAds Interstitial_Android loaded!") == 1; });
    w.runFor(0.2);
    ads.ShowInterstitialAds();
    w.runFor(0.3);
    EXPECT_EQ(w.logCount("ReserveAds Interstitial_Android started!"), 1);
}

TEST(Coordinator, AFailedLoadIsRequestedAgainEveryFifteenSeconds) {
    AdWorld w;
    // A standing answer also covers the repeats, so the load keeps failing and the spacing of the
    // attempts can be measured.
    w.server.standing("primary", "interstitial", Answer::Fail);
    w.start();
    ASSERT_TRUE(
        w.runUntil([&] { return w.logCount("InterstitialFailedToLoad with message: ") == 1; }));
    // Taken at the first failure, not at the start, which keeps the start-up delay out of the
    // measurement.
    const double failedAt = w.h.engine.clock().time();
    ASSERT_TRUE(w.runUntil([&] { return w.logCount("InterstitialFailedToLoad") == 3; }, 20));
    // Two more attempts, each 15 s of game time after the failure before it.
    EXPECT_EQ(w.server.requests("primary", "interstitial").size(), 3u);
    // With the first failure at time T, the retries fall at about T+15 and T+30, so the third
    // failure is at least 30 s later. The upper bound leaves less than 2 s for frames and answers
    // and rules out a longer wait.
    EXPECT_GE(w.h.engine.clock().time() - failedAt, 30.0);
    EXPECT_LT(w.h.engine.clock().time() - failedAt, 32.0);
}

TEST(Coordinator, TheRewardGoesToTheLastListenerOnceAndASkipGrantsNothing) {
    AdWorld w;
    game::ADS& ads = w.startAndLoad();
    auto* overlay = w.h.engine.findByType<game::AdOverlay>();
    int a = 0, b = 0;
    ads.setReward([&] { ++a; });
    // Replaces the first listener instead of joining it: the count is 1 below, and `a` stays 0
    // even after a completed video.
    ads.setReward([&] { ++b; });

    // Closed early: a skip; the listener stays registered.
    ads.ShowVideoAds();
    // Two seconds in, the video is still running, so closing it now counts as a skip.
    w.runFor(2);
    ASSERT_TRUE(overlay->showing());
    ASSERT_TRUE(w.tap("ad_close"));
    w.runUntil([&] { return w.logCount("RewardBasedVideoClosed") == 1; });
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(ads.rewardEvent->listenerCount(), 1u);

    // Watched to the end, as from the start menu's button without setReward.
    w.runUntil([&] { return ads.getStatusRewardedVideo() && w.idle(); });
    w.runFor(0.2);
    ads.ShowVideoAds();
    // Half a second past the end of the video, so closing now counts as watched. The countdown
    // object is still in the scene at that point.
    w.runFor(game::AdOverlay::kVideoSeconds + 0.5);
    EXPECT_NE(w.h.engine.find("ad_countdown"), nullptr);
    ASSERT_TRUE(w.tap("ad_close"));
    w.runUntil([&] { return w.logCount("RewardBasedVideoClosed") == 2; });
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(w.logCount("RewardBasedVideoRewarded done"), 1);
    // The listener is removed once it has been paid. Another completed video would grant nothing
    // until `setReward` is called again, whereas the skip above left it in place.
    EXPECT_EQ(ads.rewardEvent->listenerCount(), 0u);
}

TEST(Coordinator, AShownAdvertPausesGameTimeAndAudioAndTakesEveryTap) {
    AdWorld w;
    game::ADS& ads = w.startAndLoad();
    int beneath = 0;
    engine::Object* canvas = w.h.engine.createObject("GameCanvas");
    canvas->addComponent<engine::Canvas>();
    engine::Object* button = canvas->addChild("game_button");
    // The button fills the 1280 by 720 layout, so a tap at the centre hits it unless something
    // above takes the tap.
    button->transform().rect().sizeDelta = {1280, 720};
    button->addComponent<engine::Image>();
    button->addComponent<engine::Button>()->onClick.add([&] { ++beneath; });
    w.h.engine.loop().runFrame();

    ads.ShowInterstitialAds();
    w.runFor(0.2);
    ASSERT_TRUE(w.h.engine.findByType<game::AdOverlay>()->showing());
    // Read after the advert is up. The later comparison can be exact because a stopped clock adds
    // nothing at all, even though `runFor` goes on running frames.
    const double frozen = w.h.engine.clock().time();
    w.runFor(1);
    EXPECT_EQ(w.h.engine.clock().time(), frozen);
    EXPECT_TRUE(w.h.engine.clock().gamePaused());
    EXPECT_TRUE(w.h.backend.audio().allPaused());
    EXPECT_EQ(w.h.engine.find("ad_close"), nullptr) << "the close control waits a few seconds";
    w.h.backend.input().tap(640, 360, true);
    w.h.backend.input().back();
    w.runFor(0.2);
    EXPECT_EQ(beneath, 0);
    // The game's own input must not see the touch either. Code that polls touches instead of using
    // buttons would otherwise react beneath the advert.
    EXPECT_EQ(engine::Input::of(w.h.engine)->touchCount(), 0);

    // About 1.4 s of the advert have passed already, so a further full delay is certain to bring
    // up the close control.
    w.runFor(game::AdOverlay::kCloseDelay);
    ASSERT_TRUE(w.tap("ad_close"));
    w.runUntil([&] { return w.logCount("InterstitialClosed") == 1; });
    EXPECT_FALSE(w.h.engine.clock().gamePaused());
    EXPECT_FALSE(w.h.backend.audio().allPaused());
    EXPECT_GT(w.h.engine.clock().time(), frozen);
    // Repeats the earlier tap at the same point. That it counts now shows the button was reachable
    // all along and that the advert had held the first tap back.
    w.h.backend.input().tap(640, 360, true);
    w.runFor(0.1);
    EXPECT_EQ(beneath, 1);
}

// App-open adverts on resume: level index, minutes since the start, age of the advert.
struct ResumeCase {
    const char* name;
    int level;
    int minutesAfterStart;
    int advertAgeMinutes;
    bool shown;
};

void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

class AppOpen : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(AppOpen, ShownOnResumeOnlyAboveLevelTenAfterTwoMinutesWhileFresh) {
    const ResumeCase& c = GetParam();
    AdWorld w;
    game::ADS& ads = w.startAndLoad();
    ASSERT_TRUE(ads.appOpenAd);
    game::Level_Manager::setIndex(c.level);
    // Ages the advert by moving its load time back, for example 60 minutes as 3600 s, so a case
    // can have an old advert without a long time since the start.
    ads.appOpenAdLoadTime -= c.advertAgeMinutes * 60.0;
    w.clock.advanceMs(std::int64_t{c.minutesAfterStart} * 60'000);
    // Counted before the resume, so that the difference is what the resume itself requested.
    const auto requested = w.server.requests("primary", "app_open").size();
    w.h.backend.input().resumeApp();
    w.runFor(0.3);
    EXPECT_EQ(w.logCount("Displayed app open ad"), c.shown ? 1 : 0);
    // An advert of an hour or more is not shown but replaced, which appears as exactly one new
    // request.
    if (c.advertAgeMinutes >= 60) {
        EXPECT_EQ(w.server.requests("primary", "app_open").size(), requested + 1);
    }
    if (!c.shown) return;
    EXPECT_NE(w.h.engine.find("ad_continue"), nullptr);
    ASSERT_TRUE(w.tap("ad_continue"));
    w.runUntil([&] { return w.logCount("Closed app open ad") == 1; });
    // A second resume a minute later shows nothing.
    w.runUntil([&] { return w.logCount("AppOpenAdLoaded") == 2; });
    // A fresh advert has been loaded by now, so a lack of adverts cannot explain the result. One
    // minute is simply less than the two that must pass.
    w.clock.advanceMs(60'000);
    w.h.backend.input().resumeApp();
    w.runFor(0.3);
    EXPECT_EQ(w.logCount("Displayed app open ad"), 1);
}

// The rows differ from the first in one value each and sit close to the limits: level 10 against
// 11, one minute against five, and an age of exactly 60 minutes, which already counts as too old.
INSTANTIATE_TEST_SUITE_P(Resume, AppOpen,
                         ::testing::Values(ResumeCase{"Level11After5Minutes", 11, 5, 0, true},
                                           ResumeCase{"Level10After5Minutes", 10, 5, 0, false},
                                           ResumeCase{"Level11AfterOneMinute", 11, 1, 0, false},
                                           ResumeCase{"AnHourOldAdvertIsReplaced", 11, 5, 60,
                                                      false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Coordinator, WithoutAnAdServerLoadsFailAreLoggedAndRetried) {
    AdWorld w;
    // Replaces the scripted server before the start, so even the first round of loads goes to an
    // address where no answer is expected.
    game::connectAdNetwork(w.h.engine, "http://127.0.0.1:1/");
    w.start();
    // Waits for the second failure of each kind, because the first would only prove the logging
    // and not the retry.
    ASSERT_TRUE(w.runUntil(
        [&] {
            return w.logCount("InterstitialFailedToLoad") == 2 &&
                   w.logCount("Yandex RewardedAd Failed To Load") == 2 &&
                   w.logCount("ReserveAds initialization failed: INTERNAL_ERROR") == 2 &&
                   w.logCount("Error load AppOpenAd") == 2;
        },
        20));
    EXPECT_FALSE(w.ads()->getStatusRewardedVideo());
    // With nothing loaded, both show calls must return without opening the overlay, which would
    // pause the game.
    w.ads()->ShowVideoAds();
    w.ads()->ShowInterstitialAds();
    w.runFor(0.2);
    EXPECT_FALSE(w.h.engine.findByType<game::AdOverlay>()->showing());
}

}  // namespace
