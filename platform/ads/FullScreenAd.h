#pragma once
// The interstitial and rewarded advert objects of the client libraries: one
// advert request that loads a fill and shows it once, with its events. A
// network gives what differs as a traits type:
//
//   struct Traits {
//       static constexpr const char* kNetwork;   // its name on the ad server
//       using AdRequest = ...;                   // what load() takes
//       static QueryParams params(const AdRequest&);
//       static constexpr const char* kNotReady;  // why a show failed: nothing loaded
//       static constexpr const char* kBusy;      // ... another advert on the screen
//   };
//
// Every event runs on the main thread, queued to the main loop (never inside
// the call that caused it). Register handlers before loading. An advert
// object that was destroyed reports nothing more.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ads/DevAdNetwork.h"

namespace platform::ads {

template <class Traits, AdKind Kind>
class FullScreenAd {
  public:
    explicit FullScreenAd(std::string adUnitId)
        : slot_(std::make_shared<AdSlot>(Traits::kNetwork, Kind, std::move(adUnitId))) {
        AdSlot::Hooks hooks;
        hooks.loaded = [this] { fire(onLoaded); };
        hooks.failedToLoad = [this](const Fill& f) { fire(onFailedToLoad, f.message); };
        hooks.shown = [this] { fire(onShown); };
        hooks.rewarded = [this] { fire(onRewarded); };
        hooks.closed = [this] { fire(onClosed); };
        slot_->setHooks(std::move(hooks));
    }
    ~FullScreenAd() { destroy(); }
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onShown;  // the advert is on the screen
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void()> onClosed;
    std::function<void()> onRewarded;  // a rewarded video played to its end

    void load(const typename Traits::AdRequest& request) { slot_->load(Traits::params(request)); }
    bool isLoaded() const { return slot_->loaded(); }
    void show() {
        slot_->showOrReport(Traits::kNotReady, Traits::kBusy,
                            [this](const std::string& why) { fire(onFailedToShow, why); });
    }
    void destroy() { slot_->destroy(); }

  private:
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace platform::ads
