#pragma once
// The advert coordinator: one per process, surviving scene changes. It
// starts the consent check, initialises the three networks 3 s after it
// starts, keeps one interstitial, one rewarded video and one app-open advert
// of the AdMob network requested, shows interstitials and rewarded videos
// from the first network that has one loaded (AdMob, then the Yandex and the
// third network's adapters), shows an app-open advert on resume, and routes
// every network's reward to the one listener set by setReward.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/ads/RewardEvent.h"
#include "game/core/Adverts.h"
#include "game/core/GameContext.h"
#include "game/core/Keys.h"
#include "platform/ads/AdMobNetwork.h"

namespace game {

class YandexADS;
class ReserveADS;

class ADS : public engine::Component, public Adverts {
  public:
    static constexpr const char* ADS_PERSONALIZATION_CONSENT =
        keys::ADS_PERSONALIZATION_CONSENT.data();
    static constexpr double kNetworksDelaySeconds = 3;
    // App-open adverts: the oldest one shown, and the least time between two.
    static constexpr double kAppOpenMaxAgeMinutes = 60;
    static constexpr double kAppOpenIntervalSeconds = 120;
    static constexpr int kAppOpenMinLevel = 10;  // shown from the level after this one

    // The surviving coordinator; empty until the first one starts.
    static engine::Ref<ADS> instance;
    // UTC seconds: the coordinator's start, later the last app-open advert shown.
    static double adInterval;

    std::unique_ptr<platform::ads::admob::InterstitialAd> interstitial;
    std::unique_ptr<platform::ads::admob::RewardedAd> rewardedAd;
    std::shared_ptr<platform::ads::admob::AppOpenAd> appOpenAd;
    double appOpenAdLoadTime = 0;  // UTC seconds
    std::shared_ptr<RewardEvent> rewardEvent;
    engine::Ref<YandexADS> yandexAds;
    engine::Ref<ReserveADS> reserveAds;
    // ---- settings: the AdMob network's ad unit ids
    std::string AppOpenAdId;
    std::string InterstitialId;
    std::string RewardVideoId;

    void ShowInterstitialAds();
    void ShowVideoAds();
    void setReward(std::function<void()> listener) override;
    bool getStatusRewardedVideo() const;
    // True when adverts may be personalised: always where the consent rules
    // do not apply (or it is not known yet); where they apply, only after an
    // explicit acceptance.
    static bool getConsentStatus();
    // Shows the consent dialog, waits until it closes, stores that it was
    // shown, shows the start menu's consent button and restarts every
    // network with the new answer. The caller runs it on an object of its own.
    engine::Routine ShowGDPRConsentDialogAndWait();
    void ReloadAds();

    void RequestAndLoadInterstitial();
    void RequestAndLoadRewardedAd();
    void LoadAppOpenAds();
    platform::ads::admob::AdRequest CreateAdRequest();
    void getAppOpenAds();

  protected:
    void onStart() override;
    void onApplicationPause(bool paused) override;

  private:
    void initNetworks();
    void setAppOpenAdCallBacks();
    engine::Routine firstRunConsentPoll();

  public:
    // ---- Adverts, as the level and the menus see them: the coordinator is
    // the game context's adverts from its creation to its end.
    void showInterstitial() override { ShowInterstitialAds(); }
    bool rewardedVideoReady() const override { return getStatusRewardedVideo(); }
    void showRewardedVideo() override { ShowVideoAds(); }
    void showConsentDialog(engine::Component& host) override {
        host.routines().start(ShowGDPRConsentDialogAndWait());
    }

  protected:
    void onCreate() override { GameContext::attachAdverts(*this); }
    void onDestroy() override { GameContext::detachAdverts(*this); }
};

}  // namespace game
