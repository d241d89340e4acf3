/*
 * Wraps an AdSlot in advert objects and relays its hooks to their handlers. A load sends the
 * consent flag as it stands at that moment, and a refused show is queued as a failure event. The
 * hooks hold a raw pointer to the object, so its destructor must destroy the slot.
 */
#include "platform/ads/FallbackNetwork.h"

#include <atomic>

namespace platform::ads::fallback {

namespace {

constexpr const char* kNetwork = "fallback";

std::atomic<bool>& consentFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

// Runs a copy, since a handler may delete the advert that owns it; an unset handler is skipped.
template <class F, class... A>
void fire(const F& handler, A&&... args) {
    if (F copy = handler) copy(std::forward<A>(args)...);
}

}  // namespace

void setUserConsent(bool consent) {
    consentFlag() = consent;
}

bool userConsent() {
    return consentFlag();
}

FullScreenAd::FullScreenAd(AdKind kind, std::string adUnitId)
    : slot_(std::make_shared<AdSlot>(kNetwork, kind, std::move(adUnitId))) {
    AdSlot::Hooks hooks;
    hooks.loaded = [this] { fire(onLoaded); };
    hooks.failedToLoad = [this](const Fill& f) { fire(onFailedToLoad, f.message); };
    hooks.shown = [this] { fire(onShown); };
    hooks.rewarded = [this] { rewardEarned(); };
    hooks.closed = [this] { fire(onDismissed); };
    slot_->setHooks(std::move(hooks));
}

FullScreenAd::~FullScreenAd() {
    destroy();
}

void FullScreenAd::load(const AdRequest&) {
    slot_->load({{"consent", userConsent() ? "1" : "0"}});
}

bool FullScreenAd::isLoaded() const {
    return slot_->loaded();
}

void FullScreenAd::show() {
    if (slot_->show()) return;
    const std::string why =
        slot_->loaded() ? "another advert is on the screen" : "ad is not loaded";
    std::weak_ptr<AdSlot> weak = slot_;
    // A destroyed slot means the object may be gone, so alive() is tested before it is used. A
    // show repeated while the advert is still up reports nothing.
    devAdNetwork().dispatch([this, weak, why] {
        if (auto s = weak.lock(); s && s->alive() && !s->showingNow()) fire(onFailedToShow, why);
    });
}

void FullScreenAd::destroy() {
    slot_->destroy();
}

void RewardedAd::rewardEarned() {
    fire(onRewarded);
}

}  // namespace platform::ads::fallback
