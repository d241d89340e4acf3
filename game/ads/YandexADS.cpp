/*
 * Keeps one Yandex interstitial and one rewarded video on request through requestAd(), which
 * replaces the advert object and wires its events. Each request hands itself over as requestAgain,
 * so a close or a failure leads to the next one without the coordinator. Showing is a separate
 * step that does nothing unless the advert is loaded.
 */
#include "game/ads/YandexADS.h"

#include "game/ads/ADS.h"
#include "game/ads/AdRequests.h"
#include "platform/log/Log.h"

namespace game {

namespace ads = platform::ads::yandex;

void YandexADS::init(std::shared_ptr<RewardEvent> event) {
    rewardEvent = std::move(event);
    // Set before the two requests, so that both are made under the current consent answer.
    ads::setUserConsent(ADS::getConsentStatus());
    RequestInterstitial();
    RequestRewardedAd();
}

bool YandexADS::InterstitialIsLoaded() const {
    // The pointer is null until init() has made the first request; that counts as not loaded.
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
    requestAd(*this, interstitial, interstitialId, ads::AdRequest{},
              {.lines = {"Yandex Interstitial Loaded", "Yandex Interstitial Failed To Load: ",
                         "Yandex Interstitial Shown", "Yandex Interstitial Failed To Show: ", true,
                         "Yandex Interstitial Dismissed"},
               .requestAgain = [this] { RequestInterstitial(); }});
}

void YandexADS::RequestRewardedAd() {
    requestAd(*this, rewardedAd, rewardedVideoId, ads::AdRequest{},
              {.lines = {"Yandex RewardedAd Loaded",
                         "Yandex RewardedAd Failed To Load: ", "Yandex RewardedAd Shown",
                         "Yandex RewardedAd Failed To Show: ", true, "Yandex RewardedAd Dismissed"},
               .requestAgain = [this] { RequestRewardedAd(); },
               .afterFailedShow =
                   [this] {
                       // The video did not play, so its listeners go before the next request and a
                       // later video cannot pay them.
                       if (rewardEvent) rewardEvent->RemoveAllListeners();
                   },
               .rewarded =
                   [this] {
                       platform::log("Yandex RewardedAd done!");
                       // Emptying the event keeps a listener from being paid twice. The next video
                       // is requested by the close, not by the reward.
                       if (rewardEvent) rewardEvent->InvokeAndRemoveAll();
                   }});
}

}  // namespace game
