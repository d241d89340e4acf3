/*
 * Implements client start-up and app-open adverts on top of AdSlot. load sets up a slot with
 * temporary hooks; when it is filled, an AppOpenAd is built around the slot and installs hooks
 * that pass its events to the public handlers. Showing and destroying are handed on to the slot.
 */
#include "platform/ads/AdMobNetwork.h"

namespace platform::ads::admob {

void initialize(std::function<void()> onComplete) {
    devAdNetwork().dispatch([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// ---------------------------------------------------------------- app-open

AppOpenAd::AppOpenAd(std::shared_ptr<AdSlot> slot) : slot_(std::move(slot)) {
    AdSlot::Hooks hooks;
    hooks.shown = [this] {
        fire(onPresented);
        fire(onImpression);
        // The development network earns nothing; the event still reports it.
        fire(onPaid, std::string("USD"), std::int64_t{0});
    };
    hooks.closed = [this] { fire(onDismissed); };
    slot_->setHooks(std::move(hooks));
}

AppOpenAd::~AppOpenAd() {
    // The slot's hooks hold a bare pointer to this advert, so the slot is destroyed along with it.
    destroy();
}

void AppOpenAd::load(const std::string& adUnitId, ScreenOrientation orientation,
                     const AdRequest& request, const LoadCallback& callback) {
    auto slot = std::make_shared<AdSlot>(Traits::kNetwork, AdKind::AppOpen, adUnitId);
    QueryParams params = request.extras();
    params.emplace_back("orientation",
                        orientation == ScreenOrientation::Portrait ? "portrait" : "landscape");
    // The request holds the slot while it loads; the loaded advert takes it over.
    std::weak_ptr<AdSlot> weak = slot;
    // The slot stores these hooks, so they refer to it weakly; a strong reference would make the
    // slot keep itself alive.
    AdSlot::Hooks hooks;
    hooks.loaded = [weak, callback] {
        std::shared_ptr<AdSlot> s = weak.lock();
        if (!s) return;
        // The constructor is private, which rules out std::make_shared here.
        std::shared_ptr<AppOpenAd> ad(new AppOpenAd(s));
        if (callback) callback(std::move(ad), std::nullopt);
    };
    hooks.failedToLoad = [callback](const Fill& f) {
        if (callback) callback(nullptr, f.message);
    };
    // Hooks go in before the request starts, so its outcome finds them in place.
    slot->setHooks(std::move(hooks));
    slot->load(params);
}

void AppOpenAd::show() {
    slot_->showOrReport(Traits::kNotReady, Traits::kBusy,
                        [this](const std::string& why) { fire(onFailedToPresent, why); });
}

void AppOpenAd::destroy() {
    slot_->destroy();
}

}  // namespace platform::ads::admob
