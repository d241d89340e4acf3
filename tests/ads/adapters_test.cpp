// The fallback adapters' handling of their networks' notifications, driven
// as the client libraries report them.
#include <gtest/gtest.h>

#include "platform/ads/ReserveNetwork.h"
#include "tests/ads/ads_world.h"

namespace {

using adstest::AdWorld;
using adstest::Answer;
namespace net = platform::ads::reserve;

// The third network's notifications: flags, reward and reloads.
struct NoticeCase {
    const char* name;
    std::function<void(game::ReserveADS&)> notify;
    // Expected right after the notice, before another frame runs. A placement being loaded again
    // therefore still counts as not loaded.
    bool interstitialLoaded, rewardedLoaded;
    int rewards;           // listener calls
    bool listenerKept;     // still registered afterwards
    const char* reloaded;  // the placement loaded again at once ("" none)
};

// GoogleTest finds this through the namespace of NoticeCase; without it a failure would print the
// raw bytes of the struct.
void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << c.name;
}

class ReserveNotices : public ::testing::TestWithParam<NoticeCase> {};

// Each case starts from the same state, with both placements loaded and one reward listener
// registered, then sends its notice straight to the adapter. Flags, reward and listener are
// checked at once, the reload only after frames have run.
TEST_P(ReserveNotices, SetFlagsRewardAndLoadAgain) {
    const NoticeCase& c = GetParam();
    AdWorld w;
    w.start();
    ASSERT_TRUE(w.runUntil([&] {
        return w.logCount("ReserveAds Rewarded_Android loaded!") == 1 &&
               w.logCount("ReserveAds Interstitial_Android loaded!") == 1;
    }));
    game::ReserveADS& r = *w.reserve();
    int rewards = 0;
    w.ads()->setReward([&] { ++rewards; });
    // Both kinds are added up, so a reload of the wrong placement also shows in the total; the
    // unit of the last request then tells which one it was.
    const auto before = w.server.requests("reserve", "rewarded").size() +
                        w.server.requests("reserve", "interstitial").size();
    c.notify(r);
    EXPECT_EQ(r.interstitialLoaded, c.interstitialLoaded);
    EXPECT_EQ(r.rewardedLoaded, c.rewardedLoaded);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(w.ads()->rewardEvent->listenerCount(), c.listenerKept ? 1u : 0u);
    w.runUntil([&] { return w.idle(); });
    // The extra 0.1 s gives an unwanted second request time to appear, since the count must have
    // grown by exactly one, or not at all.
    w.runFor(0.1);
    const auto after = w.server.requests("reserve", "rewarded").size() +
                       w.server.requests("reserve", "interstitial").size();
    if (*c.reloaded) {
        EXPECT_EQ(after, before + 1);
        EXPECT_EQ(w.server.requests().back().params.at("unit"), c.reloaded);
    } else {
        EXPECT_EQ(after, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notices, ReserveNotices,
    ::testing::Values(
        NoticeCase{"SkippedVideoGrantsNothing",
                   [](game::ReserveADS& r) {
                       // The video ended early, so the reward stays unpaid and the listener waits
                       // for the next video.
                       r.onShowComplete("Rewarded_Android", net::ShowCompletionState::SKIPPED);
                   },
                   true, false, 0, true, "Rewarded_Android"},
        NoticeCase{"CompletedVideoRewardsOnce",
                   [](game::ReserveADS& r) {
                       // Paying the reward also removes the listener: one call, then a count of 0,
                       // so a later video cannot pay it again.
                       r.onShowComplete("Rewarded_Android", net::ShowCompletionState::COMPLETED);
                   },
                   true, false, 1, false, "Rewarded_Android"},
        NoticeCase{"CompletedInterstitialRewardsNothing",
                   [](game::ReserveADS& r) {
                       // The same COMPLETED state as in the case above; the placement alone
                       // decides that nothing is granted.
                       r.onShowComplete("Interstitial_Android",
                                        net::ShowCompletionState::COMPLETED);
                   },
                   false, true, 0, true, "Interstitial_Android"},
        NoticeCase{"InterstitialShowFailureKeepsTheListener",
                   [](game::ReserveADS& r) {
                       // The listener belongs to the rewarded video, so a failed interstitial must
                       // leave it registered.
                       r.onShowFailure("Interstitial_Android", net::ShowError::NOT_READY, "x");
                   },
                   false, true, 0, true, "Interstitial_Android"},
        NoticeCase{"RewardedShowFailureDropsTheListener",
                   [](game::ReserveADS& r) {
                       // Here the video itself failed: the listener goes without being called, and
                       // a later video cannot pay for this one.
                       r.onShowFailure("Rewarded_Android", net::ShowError::VIDEO_PLAYER_ERROR, "x");
                   },
                   true, false, 0, false, "Rewarded_Android"},
        NoticeCase{"AnUnknownPlacementTouchesNoFlag",
                   [](game::ReserveADS& r) {
                       // Two notices, but the total may grow by one, so only one of them may load
                       // the placement again at once. Both flags stay true because neither
                       // placement was named.
                       r.onAdFailedToLoad("Banner_Android", net::LoadError::NO_FILL, "x");
                       r.onShowComplete("Banner_Android", net::ShowCompletionState::COMPLETED);
                   },
                   true, true, 0, true, "Banner_Android"},
        NoticeCase{"ShowingAnUnloadedInterstitialLoadsIt",
                   [](game::ReserveADS& r) {
                       // Clearing the flag by hand leads showInterstitial() down its not-loaded
                       // path, where it requests the advert. The flag is still false when checked,
                       // as no answer has come in yet.
                       r.interstitialLoaded = false;
                       r.showInterstitial();
                   },
                   false, true, 0, true, "Interstitial_Android"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReserveAdapter, LogLinesNameTheErrorAndTheState) {
    AdWorld w;
    // Both faults are scripted before start(). The NoFill stays queued through the failed init and
    // meets the first interstitial request, which is sent once the second init succeeds.
    w.server.queue("reserve", "interstitial", {Answer::NoFill});
    w.server.initFails("reserve", true);
    w.start();
    ASSERT_TRUE(w.runUntil([&] { return w.logCount("ReserveAds initialization failed: ") == 1; }));
    EXPECT_EQ(w.logCount("ReserveAds initialization failed: INTERNAL_ERROR - HTTP 500"), 1);
    // A full init again 15 s later, then the placements.
    w.server.initFails("reserve", false);
    // The retry comes after 15 s of game time, about 900 frames, so the limit is raised from the
    // default 10 to 20 real seconds.
    ASSERT_TRUE(
        w.runUntil([&] { return w.logCount("ReserveAds initialization complete.") == 1; }, 20));
    // One request for the failed init and one for the repeated one.
    EXPECT_EQ(w.server.requests("reserve", "init").size(), 2u);
    ASSERT_TRUE(w.runUntil([&] {
        return w.logCount(
                   "ReserveAds Interstitial_Android FAILED to load! Error: NO_FILL - No fill") == 1;
    }));
    w.reserve()->onShowComplete("Rewarded_Android", net::ShowCompletionState::UNKNOWN);
    EXPECT_EQ(w.logCount("ReserveAds Rewarded_Android show complete! State: UNKNOWN"), 1);
}

TEST(YandexAdapter, AFailedRewardedShowDropsTheListenerADismissalKeepsIt) {
    AdWorld w;
    w.start();
    ASSERT_TRUE(w.runUntil([&] { return w.logCount("Yandex RewardedAd Loaded") == 1; }));
    game::YandexADS& y = *w.yandex();
    int rewards = 0;
    w.ads()->setReward([&] { ++rewards; });
    // The notices are called on the advert directly, without a show. With the first load, the
    // reloads after the dismissal and the failure make the three requests awaited at the end: 1 +
    // 1 + 1.
    y.rewardedAd->onClosed();
    EXPECT_EQ(w.ads()->rewardEvent->listenerCount(), 1u);
    EXPECT_EQ(w.logCount("Yandex RewardedAd Dismissed"), 1);
    y.rewardedAd->onFailedToShow("broken player");
    EXPECT_EQ(w.ads()->rewardEvent->listenerCount(), 0u);
    EXPECT_EQ(w.logCount("Yandex RewardedAd Failed To Show: broken player"), 1);
    // Neither a dismissal nor a failed show pays the reward; they differ only in what happens to
    // the listener.
    EXPECT_EQ(rewards, 0);
    // Each of them requested a new video at once.
    ASSERT_TRUE(w.runUntil([&] { return w.server.requests("fallback", "rewarded").size() == 3; }));
}

TEST(YandexAdapter, AnAdvertNotYetCreatedCountsAsNotLoaded) {
    AdWorld w;
    // Just the first frame has run, so the adapter exists but its adverts do not yet.
    game::ADS& ads = w.start();
    game::YandexADS& y = *w.yandex();
    EXPECT_FALSE(y.InterstitialIsLoaded());
    EXPECT_FALSE(y.RewardedVideoIsLoaded());
    // The two shows have no expectation of their own: they pass by returning although there is no
    // advert to show.
    y.ShowInterstitial();
    y.ShowRewardedVideo();
    EXPECT_FALSE(ads.getStatusRewardedVideo());
}

}  // namespace
