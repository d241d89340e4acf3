#pragma once
// The third network's adapter, the second fallback: initialises the network
// with the consent answer, keeps one interstitial and one rewarded placement
// loaded, retries failed loads and a failed initialisation after 15 s, loads a placement
// again after each show, and fires the coordinator's reward event when a
// rewarded video completes. It is the network's listener for every step.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/ads/RewardEvent.h"
#include "platform/ads/ReserveNetwork.h"

namespace game {

class ReserveADS : public engine::Component,
                   public platform::ads::reserve::InitializationListener,
                   public platform::ads::reserve::LoadListener,
                   public platform::ads::reserve::ShowListener {
  public:
    // Starts every log line of this network.
    static constexpr const char* kName = "ReserveAds";

    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    std::shared_ptr<RewardEvent> rewardEvent;
    // ---- settings
    std::string gameId;
    std::string interstitialId = "Interstitial_Android";
    std::string rewardedVideoId = "Rewarded_Android";
    bool testMode = false;

    // Clears both flags, passes the consent answer as the metadata "gdpr" /
    // "consent" ("True" or "False") and initialises the network.
    void init(std::shared_ptr<RewardEvent> event);
    // Shows the placement when it is loaded, otherwise loads it.
    void showInterstitial();
    void showRewarded();

    // ---- the network's notifications
    void onInitializationComplete() override;
    void onInitializationFailed(platform::ads::reserve::InitializationError error,
                                const std::string& message) override;
    void onAdLoaded(const std::string& placementId) override;
    void onAdFailedToLoad(const std::string& placementId, platform::ads::reserve::LoadError error,
                          const std::string& message) override;
    void onShowFailure(const std::string& placementId, platform::ads::reserve::ShowError error,
                       const std::string& message) override;
    void onShowStart(const std::string& placementId) override;
    void onShowClick(const std::string& placementId) override;
    void onShowComplete(const std::string& placementId,
                        platform::ads::reserve::ShowCompletionState state) override;

  private:
    // The flag of a placement id, or null for an id that is neither.
    bool* flagOf(const std::string& placementId);
    void load(const std::string& placementId);
};

}  // namespace game
