#pragma once
// The Yandex network's adapter, the first fallback: keeps one interstitial
// and one rewarded video requested, retries failed loads after 15 s, requests
// a new advert after each show, and fires the coordinator's reward event on a
// reward. The coordinator decides when to show.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/ads/RewardEvent.h"
#include "platform/ads/YandexNetwork.h"

namespace game {

class YandexADS : public engine::Component {
  public:
    // ---- settings
    std::string interstitialId;
    std::string rewardedVideoId;

    std::unique_ptr<platform::ads::yandex::InterstitialAd> interstitial;
    std::unique_ptr<platform::ads::yandex::RewardedAd> rewardedAd;
    // The coordinator's event (shared, not owned).
    std::shared_ptr<RewardEvent> rewardEvent;

    // Sets the network's user-consent flag from the consent answer, then
    // requests both adverts (replacing those there are).
    void init(std::shared_ptr<RewardEvent> event);
    bool InterstitialIsLoaded() const;
    bool RewardedVideoIsLoaded() const;
    void ShowInterstitial();
    void ShowRewardedVideo();

  private:
    void RequestInterstitial();
    void RequestRewardedAd();
};

}  // namespace game
