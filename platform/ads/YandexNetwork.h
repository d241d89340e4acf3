#pragma once
// Client library of the Yandex network: a global user-consent flag, and
// interstitial and rewarded advert objects loaded with a request that
// carries nothing (consent travels only in the global flag).
#include <string>

#include "platform/ads/FullScreenAd.h"

namespace platform::ads::yandex {

// Whether the user allows personalised adverts; sent with every later load.
void setUserConsent(bool consent);
bool userConsent();

// A load request. It carries no data of its own.
class AdRequest {};

struct Traits {
    // The network's name on the ad server.
    static constexpr const char* kNetwork = "fallback";
    using AdRequest = yandex::AdRequest;
    // The consent flag as "consent" = "1" or "0".
    static QueryParams params(const AdRequest&);
    static constexpr const char* kNotReady = "ad is not loaded";
    static constexpr const char* kBusy = "another advert is on the screen";
};

using InterstitialAd = FullScreenAd<Traits, AdKind::Interstitial>;
using RewardedAd = FullScreenAd<Traits, AdKind::Rewarded>;

}  // namespace platform::ads::yandex
