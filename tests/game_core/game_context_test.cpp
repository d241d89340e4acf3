/*
 * Checks which adverts object answers game::adverts() as contexts come and go. A FakeAdverts
 * attaches on construction to the context current at that moment and detaches when destroyed.
 * Contexts nest: the innermost is current, and its end makes the outer one current again. The
 * order of construction and destruction is therefore what each test varies.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/GameContext.h"
#include "tests/support/fake_adverts.h"

namespace {

using game::GameContext;
using testsupport::FakeAdverts;

TEST(GameContext, WithoutAContextOrAttachedAdvertsRequestsAreNoOps) {
    FakeAdverts ignored;  // no context to attach to
    game::adverts().showInterstitial();
    EXPECT_FALSE(game::adverts().rewardedVideoReady());
    EXPECT_EQ(ignored.interstitials, 0);

    // The fake is still alive, but a context made after it does not pick it up.
    GameContext context;
    EXPECT_FALSE(game::adverts().rewardedVideoReady());
}

TEST(GameContext, TheFirstAttachedAdvertsServeUntilTheyDetach) {
    GameContext context;
    auto first = std::make_unique<FakeAdverts>();
    FakeAdverts second;  // a second coordinator brought by a scene loaded again
    game::adverts().showInterstitial();
    EXPECT_EQ(first->interstitials, 1);
    EXPECT_EQ(second.interstitials, 0);

    first.reset();
    game::adverts().showInterstitial();  // nothing dangles, nothing attached
    EXPECT_EQ(second.interstitials, 0);
    EXPECT_FALSE(game::adverts().rewardedVideoReady());
}

TEST(GameContext, AnInnerContextEndsAndTheOuterOneServesAgain) {
    GameContext outer;
    FakeAdverts outerAds;
    {
        GameContext inner;
        EXPECT_EQ(GameContext::current(), &inner);
        game::adverts().showInterstitial();  // the inner context has none
        EXPECT_EQ(outerAds.interstitials, 0);
    }
    EXPECT_EQ(GameContext::current(), &outer);
    game::adverts().showInterstitial();
    EXPECT_EQ(outerAds.interstitials, 1);
}

TEST(GameContext, AdvertsGoneWhileAnInnerContextIsCurrentLeaveTheOuterOneEmpty) {
    GameContext outer;
    auto ads = std::make_unique<FakeAdverts>();
    {
        GameContext inner;
        // Detaching has to reach the outer context, where the adverts were attached, not the
        // current one; otherwise the calls below would use a destroyed object.
        ads.reset();
    }
    EXPECT_FALSE(game::adverts().rewardedVideoReady());
    game::adverts().showInterstitial();
}

}  // namespace
