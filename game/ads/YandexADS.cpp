/*
 * Keeps one interstitial and one rewarded advert on request, driven by the adverts' own callbacks
 * once init has run. init stores the shared reward event, passes on the consent state and starts
 * both requests. A failed load is retried after a delay, while a dismissal or a failed show
 * requests again at once. A show call made before its advert has loaded does nothing, and a reward
 * runs the shared listeners and then empties their list.
 */
#include "game/ads/YandexADS.h"

#include "game/ads/ADS.h"
#include "platform/log/Log.h"

namespace game {

namespace ads = platform::ads::fallback;

void YandexADS::init(std::shared_ptr<RewardEvent> event) {
    rewardEvent = std::move(event);
    // Set ahead of the two requests below, so that the flag is in place when the first loads
    // start.
    ads::setUserConsent(ADS::getConsentStatus());
    RequestInterstitial();
    RequestRewardedAd();
}

bool YandexADS::InterstitialIsLoaded() const {
    return interstitial && interstitial->isLoaded();
}

bool YandexADS::RewardedVideoIsLoaded() const {
    return rewardedAd && rewardedAd->isLoaded();
}

void YandexADS::ShowInterstitial() {
    if (InterstitialIsLoaded()) interstitial->show();
}

void YandexADS::ShowRewardedVideo() {
    if (RewardedVideoIsLoaded()) rewardedAd->show();
}

void YandexADS::RequestInterstitial() {
    if (interstitial) interstitial->destroy();
    interstitial = std::make_unique<ads::InterstitialAd>(interstitialId);
    ads::InterstitialAd& ad = *interstitial;
    ad.onLoaded = [] { platform::log("Yandex Interstitial Loaded"); };
    ad.onFailedToLoad = [this](const std::string& message) {
        platform::log("Yandex Interstitial Failed To Load: " + message);
        // The delay keeps a lasting failure, such as a missing connection, from turning into an
        // unbroken loop of loads and failures.
        startTimer(kRetrySeconds, [this] { RequestInterstitial(); });
    };
    ad.onShown = [] { platform::log("Yandex Interstitial Shown"); };
    ad.onFailedToShow = [this](const std::string& message) {
        platform::log("Yandex Interstitial Failed To Show: " + message);
        RequestInterstitial();
    };
    ad.onDismissed = [this] {
        platform::log("Yandex Interstitial Dismissed");
        RequestInterstitial();
    };
    ad.load(ads::AdRequest{});
}

void YandexADS::RequestRewardedAd() {
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd = std::make_unique<ads::RewardedAd>(rewardedVideoId);
    ads::RewardedAd& ad = *rewardedAd;
    ad.onLoaded = [] { platform::log("Yandex RewardedAd Loaded"); };
    ad.onFailedToLoad = [this](const std::string& message) {
        platform::log("Yandex RewardedAd Failed To Load: " + message);
        startTimer(kRetrySeconds, [this] { RequestRewardedAd(); });
    };
    ad.onShown = [] { platform::log("Yandex RewardedAd Shown"); };
    ad.onFailedToShow = [this](const std::string& message) {
        platform::log("Yandex RewardedAd Failed To Show: " + message);
        // No reward can come from a video that was not shown. Listeners left in the shared event
        // would run on the next reward instead, whichever adapter fires it.
        if (rewardEvent) rewardEvent->RemoveAllListeners();
        RequestRewardedAd();
    };
    ad.onDismissed = [this] {
        platform::log("Yandex RewardedAd Dismissed");
        RequestRewardedAd();
    };
    ad.onRewarded = [this] { fireReward(); };
    ad.load(ads::AdRequest{});
}

void YandexADS::fireReward() {
    platform::log("Yandex RewardedAd done!");
    if (!rewardEvent) return;
    rewardEvent->Invoke();
    // A listener serves one reward. Invoke runs over a copy of the list, so a listener added
    // during the call is not run and is dropped here too.
    rewardEvent->RemoveAllListeners();
}

}  // namespace game
