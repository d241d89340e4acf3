#pragma once
// Client library of the first fallback advert network: a global user-consent
// flag, and interstitial and rewarded advert objects loaded with a request
// that carries nothing (consent travels only in the global flag).
//
// Every event runs on the main thread, queued to the main loop (never inside
// the call that caused it). An advert object that was destroyed reports
// nothing more.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/DevAdNetwork.h"

namespace platform::ads::fallback {

// Whether the user allows personalised adverts; sent with every later load.
void setUserConsent(bool consent);
bool userConsent();

// A load request. It carries no data of its own.
class AdRequest {};

// The advert objects of both kinds share their events; only the rewarded one
// reports a reward.
class FullScreenAd {
  public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd();

    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onShown;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void()> onDismissed;

    void load(const AdRequest& request);
    bool isLoaded() const;
    void show();
    void destroy();

  protected:
    FullScreenAd(AdKind kind, std::string adUnitId);
    virtual void rewardEarned() {}
    std::shared_ptr<AdSlot> slot_;
};

class InterstitialAd : public FullScreenAd {
  public:
    explicit InterstitialAd(std::string adUnitId)
        : FullScreenAd(AdKind::Interstitial, std::move(adUnitId)) {}
};

class RewardedAd : public FullScreenAd {
  public:
    explicit RewardedAd(std::string adUnitId)
        : FullScreenAd(AdKind::Rewarded, std::move(adUnitId)) {}
    std::function<void()> onRewarded;

  protected:
    void rewardEarned() override;
};

}  // namespace platform::ads::fallback
