#pragma once
// Adverts that record what the game asked of them, for level and menu tests.
// Attached to the innermost game context while alive.
#include <functional>

#include "engine/core/Component.h"
#include "game/core/GameContext.h"

namespace testsupport {

class FakeAdverts : public game::Adverts {
  public:
    FakeAdverts() { game::GameContext::attachAdverts(*this); }
    ~FakeAdverts() override { game::GameContext::detachAdverts(*this); }
    FakeAdverts(const FakeAdverts&) = delete;
    FakeAdverts& operator=(const FakeAdverts&) = delete;

    void showInterstitial() override { ++interstitials; }
    bool rewardedVideoReady() const override { return ready; }
    void setReward(std::function<void()> onReward) override { reward = std::move(onReward); }
    // Runs the reward `rewardsPerVideo` times, as a network that reports twice would.
    void showRewardedVideo() override {
        ++videos;
        for (int i = 0; i < rewardsPerVideo && reward; ++i) reward();
    }
    void showConsentDialog(engine::Component& host) override {
        ++consentDialogs;
        consentHost = &host;
    }

    bool ready = true;
    int rewardsPerVideo = 1;
    std::function<void()> reward;
    int interstitials = 0;
    int videos = 0;
    int consentDialogs = 0;
    engine::Component* consentHost = nullptr;
};

}  // namespace testsupport
