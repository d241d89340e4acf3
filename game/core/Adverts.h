#pragma once
// What the level and the menus need of the adverts. The advert coordinator
// implements it; without one in the process the game context answers with
// NullAdverts, which shows nothing and has nothing loaded.
#include <functional>

namespace engine {
class Component;
}

namespace game {

class Adverts {
  public:
    virtual ~Adverts() = default;
    // Shows an interstitial if a network has one loaded; never waits.
    virtual void showInterstitial() = 0;
    // Whether some network has a rewarded video loaded.
    virtual bool rewardedVideoReady() const = 0;
    // Makes `onReward` the one action run when the player earns a reward. It
    // may run after the scene that set it has gone, so it captures no object
    // of that scene without a Ref.
    virtual void setReward(std::function<void()> onReward) = 0;
    // Shows the first loaded rewarded video; nothing when none is loaded.
    virtual void showRewardedVideo() = 0;
    // Runs the consent dialog as a routine on `host`; once the dialog closes
    // it stores "GDPR_showed" and shows the personalization button itself.
    virtual void showConsentDialog(engine::Component& host) = 0;
};

// No adverts in this process: every request is a no-op.
class NullAdverts final : public Adverts {
  public:
    void showInterstitial() override {}
    bool rewardedVideoReady() const override { return false; }
    void setReward(std::function<void()>) override {}
    void showRewardedVideo() override {}
    void showConsentDialog(engine::Component&) override {}
};

}  // namespace game
