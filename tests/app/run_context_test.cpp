// A run context holds what a run of the game keeps beside its engine and gives
// all of it back when it ends, so nothing points at an engine, a backend or an
// advert coordinator that has gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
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

// The package's clips, counting the loads that reach the package.
app::RunOptions countingClips(int& loads, std::string language = "") {
    app::RunOptions options;
    options.clips = [&loads, inner = app::packageClips()](const std::string& name) {
        ++loads;
        return inner(name);
    };
    options.language = std::move(language);
    return options;
}

TEST(RunContext, WhileAliveTheRunReachesItsEngineClipsLanguageAndAdverts) {
    enginetest::EngineHarness h;
    int loads = 0;
    {
        app::RunContext run(h.engine, countingClips(loads, "ru"));
        EXPECT_EQ(game::Level_Manager::getEngine(), &h.engine);
        EXPECT_EQ(engine::TextLanguage::of(h.engine)->code(), "ru");
        engine::AudioClip::load(h.engine, "sounds/none");
        EXPECT_EQ(loads, 1);

        testsupport::FakeAdverts ads;
        game::adverts().showInterstitial();
        EXPECT_EQ(ads.interstitials, 1);
        EXPECT_EQ(game::GameContext::current(), &run.game());
    }
    // Ended: nothing of the run is reachable, and the language is the default.
    EXPECT_EQ(game::GameContext::current(), nullptr);
    EXPECT_EQ(game::Level_Manager::getEngine(), nullptr);
    EXPECT_EQ(engine::TextLanguage::of(h.engine)->code(), engine::TextLanguage::kDefault);
    engine::AudioClip::load(h.engine, "sounds/none");
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(game::adverts().rewardedVideoReady());
}

TEST(RunContext, ItsClipsAreLoadedOnceAndGoWhenTheRunEnds) {
    enginetest::EngineHarness h;
    int loads = 0;
    std::weak_ptr<engine::AudioClip> held;
    {
        app::RunContext run(h.engine, countingClips(loads));
        auto clip = engine::AudioClip::load(h.engine, "sounds/find_sound");
        ASSERT_TRUE(clip);
        EXPECT_EQ(engine::AudioClip::load(h.engine, "sounds/find_sound"), clip);
        EXPECT_EQ(loads, 1);
        held = clip;
    }
    EXPECT_TRUE(held.expired()) << "the run's cache still holds its clip";
    EXPECT_EQ(engine::ClipLibrary::of(h.engine)->cachedCount(), 0u);
}

// Two runs alive in one process (two test worlds, or a run started while an
// old one ends) each keep their own clips and language; the one that ends
// first takes nothing of the other's with it.
TEST(RunContext, TwoRunsAtOnceKeepTheirOwnClipsAndLanguage) {
    enginetest::EngineHarness first, second;
    int firstLoads = 0, secondLoads = 0;
    app::RunContext a(first.engine, countingClips(firstLoads, "ru"));
    auto clip = engine::AudioClip::load(first.engine, "sounds/find_sound");
    ASSERT_TRUE(clip);
    {
        app::RunContext b(second.engine, countingClips(secondLoads, "ja"));
        EXPECT_EQ(engine::ClipLibrary::of(second.engine)->cachedCount(), 0u)
            << "the second run starts with the first one's clips";
        ASSERT_TRUE(engine::AudioClip::load(second.engine, "sounds/find_sound"));
        EXPECT_EQ(secondLoads, 1);
        EXPECT_EQ(engine::TextLanguage::of(first.engine)->code(), "ru");
        EXPECT_EQ(engine::TextLanguage::of(second.engine)->code(), "ja");
    }
    EXPECT_EQ(engine::AudioClip::load(first.engine, "sounds/find_sound"), clip);
    EXPECT_EQ(firstLoads, 1);
    EXPECT_EQ(engine::TextLanguage::of(first.engine)->code(), "ru");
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
