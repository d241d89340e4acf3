/*
 * Puts a client library's advert objects on top of AdSlot, turning slot hooks into the handlers
 * that callers set. FullScreenAd owns its slot from construction and loads through it, while an
 * AppOpenAd is made only after a load has succeeded and takes over the slot that loaded it. Each
 * object's destructor destroys its slot, which clears the hooks that point back at the object.
 */
#include "platform/ads/PrimaryNetwork.h"

namespace platform::ads::primary {

namespace {

constexpr const char* kNetwork = "primary";

// Calls a copy of a handler: the handler may destroy the object it belongs to.
template <class F, class... A>
void fire(const F& handler, A&&... args) {
    if (F copy = handler) copy(std::forward<A>(args)...);
}

}  // namespace

void initialize(std::function<void()> onComplete) {
    // No request is made: completion is queued whatever the state of the ad server.
    devAdNetwork().dispatch([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

namespace {

// Why a show could not start, as the network says it.
std::string whyNotShown(const AdSlot& slot) {
    return slot.loaded() ? "Another advert is on the screen." : "Ad not ready.";
}

}  // namespace

// ---------------------------------------------------------------- interstitial and rewarded

FullScreenAd::FullScreenAd(AdKind kind, std::string adUnitId)
    : slot_(std::make_shared<AdSlot>(kNetwork, kind, std::move(adUnitId))) {
    AdSlot::Hooks hooks;
    hooks.loaded = [this] { fire(onLoaded); };
    hooks.failedToLoad = [this](const Fill& f) { fire(onFailedToLoad, f.message); };
    hooks.shown = [this] { fire(onOpening); };
    // Goes through a virtual call, so the reward reaches the handler of the derived object.
    hooks.rewarded = [this] { rewardEarned(); };
    hooks.closed = [this] { fire(onClosed); };
    slot_->setHooks(std::move(hooks));
}

FullScreenAd::~FullScreenAd() {
    destroy();
}

void FullScreenAd::load(const AdRequest& request) {
    slot_->load(request.extras());
}

bool FullScreenAd::isLoaded() const {
    return slot_->loaded();
}

void FullScreenAd::show() {
    if (slot_->show()) return;
    // Chosen now, since the slot may have changed state by the time the queued step runs.
    const std::string why = whyNotShown(*slot_);
    std::weak_ptr<AdSlot> weak = slot_;
    devAdNetwork().dispatch([this, weak, why] {
        // `this` may be gone by then, so the slot is asked first: the destructor leaves it
        // destroyed.
        if (auto s = weak.lock(); s && s->alive() && !s->showingNow()) showFailed(why);
    });
}

void FullScreenAd::destroy() {
    slot_->destroy();
}

void InterstitialAd::showFailed(const std::string&) {
    // This handler takes no text, so the reason is dropped.
    fire(onFailedToShow);
}

void RewardedAd::showFailed(const std::string& why) {
    fire(onFailedToShow, why);
}

void RewardedAd::rewardEarned() {
    fire(onUserEarnedReward);
}

// ---------------------------------------------------------------- app-open

AppOpenAd::AppOpenAd(std::shared_ptr<AdSlot> slot) : slot_(std::move(slot)) {
    // Replaces the load hooks while the loaded hook is still running, which works because AdSlot
    // calls a copy of it.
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
    destroy();
}

void AppOpenAd::load(const std::string& adUnitId, ScreenOrientation orientation,
                     const AdRequest& request, const LoadCallback& callback) {
    auto slot = std::make_shared<AdSlot>(kNetwork, AdKind::AppOpen, adUnitId);
    QueryParams params = request.extras();
    params.emplace_back("orientation",
                        orientation == ScreenOrientation::Portrait ? "portrait" : "landscape");
    // The request holds the slot while it loads; the loaded advert takes it over.
    std::weak_ptr<AdSlot> weak = slot;
    AdSlot::Hooks hooks;
    // Weak, as the slot itself stores this hook: a shared pointer would form a cycle and keep the
    // slot alive.
    hooks.loaded = [weak, callback] {
        std::shared_ptr<AdSlot> s = weak.lock();
        if (!s) return;
        // From here the advert keeps the slot. If the callback drops the advert, its destructor
        // destroys the slot.
        std::shared_ptr<AppOpenAd> ad(new AppOpenAd(s));
        if (callback) callback(std::move(ad), std::nullopt);
    };
    hooks.failedToLoad = [callback](const Fill& f) {
        if (callback) callback(nullptr, f.message);
    };
    slot->setHooks(std::move(hooks));
    slot->load(params);
}

void AppOpenAd::show() {
    if (slot_->show()) return;
    const std::string why = whyNotShown(*slot_);
    std::weak_ptr<AdSlot> weak = slot_;
    devAdNetwork().dispatch([this, weak, why] {
        if (auto s = weak.lock(); s && s->alive() && !s->showingNow()) fire(onFailedToPresent, why);
    });
}

void AppOpenAd::destroy() {
    slot_->destroy();
}

}  // namespace platform::ads::primary
