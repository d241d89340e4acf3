// A run context holds what a run of the game keeps beside its engine and gives
// all of it back when it ends, so nothing points at an engine, a backend or an
// advert coordinator that has gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/RunContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameContext.h"
#include "game/core/Level_Manager.h"
#include "platform/ads/DevAdNetwork.h"
#include "tests/support/engine_harness.h"
#include "tests/support/fake_adverts.h"

namespace {

TEST(RunContext, WhileAliveTheRunReachesItsEngineClipsLanguageAndAdverts) {
    enginetest::EngineHarness h;
    engine::Text::setDefaultLanguage("en");
    int loads = 0;
    {
        app::RunOptions options;
        options.clips = [&](const std::string&) {
            ++loads;
            return std::optional<std::vector<std::uint8_t>>();
        };
        options.language = "ru";
        app::RunContext run(h.engine, std::move(options));
        EXPECT_EQ(game::Level_Manager::getEngine(), &h.engine);
        EXPECT_EQ(engine::Text::defaultLanguage(), "ru");
        engine::AudioClip::load(h.engine.audio(), "sounds/none");
        EXPECT_EQ(loads, 1);

        testsupport::FakeAdverts ads;
        game::adverts().showInterstitial();
        EXPECT_EQ(ads.interstitials, 1);
        EXPECT_EQ(game::GameContext::current(), &run.game());
    }
    // Ended: nothing of the run is reachable, and the language is the one before it.
    EXPECT_EQ(game::GameContext::current(), nullptr);
    EXPECT_EQ(game::Level_Manager::getEngine(), nullptr);
    EXPECT_EQ(engine::Text::defaultLanguage(), "en");
    engine::AudioClip::load(h.engine.audio(), "sounds/none");
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(game::adverts().rewardedVideoReady());
}

TEST(RunContext, EachRunStartsWithTheDeliveryFlagsCleared) {
    enginetest::EngineHarness h;
    {
        app::RunContext first(h.engine, app::withoutSounds());
        game::deliveryFlags().internetIsOk = true;
        game::deliveryFlags().downloaderRunning = true;
    }
    app::RunContext second(h.engine, app::withoutSounds());
    EXPECT_FALSE(game::deliveryFlags().internetIsOk);
    EXPECT_FALSE(game::deliveryFlags().downloaderRunning);
}

TEST(RunContext, ARunWithAdvertsHasAnAdNetworkOfItsOwnUntilItEnds) {
    enginetest::EngineHarness h;
    platform::ads::DevAdNetwork* const processWide = &platform::ads::devAdNetwork();
    {
        app::RunContext run(h.engine, app::withAdServer("http://127.0.0.1:9/"));
        EXPECT_NE(&platform::ads::devAdNetwork(), processWide);
        EXPECT_EQ(platform::ads::devAdNetwork().server(), "http://127.0.0.1:9/");
    }
    EXPECT_EQ(&platform::ads::devAdNetwork(), processWide);
}

}  // namespace
