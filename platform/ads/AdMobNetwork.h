#pragma once
// Client library of the AdMob network: initialisation, requests with
// optional key-value extras, interstitial and rewarded advert objects, and
// app-open adverts loaded with a callback.
//
// Every event and callback runs on the main thread, queued to the main loop
// (never inside the call that caused it). Register handlers before loading.
// An advert object that was destroyed reports nothing more.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/ads/FullScreenAd.h"

namespace platform::ads::admob {

// Starts the client; `onComplete` runs once it is ready.
void initialize(std::function<void()> onComplete);

class AdRequest {
  public:
    // A text extra sent with the request ("npa" = "1" asks for adverts that
    // are not personalised).
    AdRequest& addExtra(std::string key, std::string value) {
        extras_.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    const QueryParams& extras() const { return extras_; }

  private:
    QueryParams extras_;
};

struct Traits {
    // The network's name on the ad server.
    static constexpr const char* kNetwork = "primary";
    using AdRequest = admob::AdRequest;
    static QueryParams params(const AdRequest& request) { return request.extras(); }
    static constexpr const char* kNotReady = "Ad not ready.";
    static constexpr const char* kBusy = "Another advert is on the screen.";
};

using InterstitialAd = FullScreenAd<Traits, AdKind::Interstitial>;
using RewardedAd = FullScreenAd<Traits, AdKind::Rewarded>;

enum class ScreenOrientation { Portrait, Landscape };

class AppOpenAd {
  public:
    // Receives the loaded advert, or nothing and the load error's message.
    using LoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<std::string> error)>;
    static void load(const std::string& adUnitId, ScreenOrientation orientation,
                     const AdRequest& request, const LoadCallback& callback);
    ~AppOpenAd();
    AppOpenAd(const AppOpenAd&) = delete;
    AppOpenAd& operator=(const AppOpenAd&) = delete;

    std::function<void()> onDismissed;
    std::function<void(const std::string& message)> onFailedToPresent;
    std::function<void()> onPresented;
    std::function<void()> onImpression;
    // Currency code and value in millionths of the currency unit.
    std::function<void(const std::string& currencyCode, std::int64_t value)> onPaid;

    void show();
    void destroy();

  private:
    explicit AppOpenAd(std::shared_ptr<AdSlot> slot);
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace platform::ads::admob
