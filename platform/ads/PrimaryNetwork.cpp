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
    devAdNetwork().dispatch([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// ---------------------------------------------------------------- interstitial

InterstitialAd::InterstitialAd(std::string adUnitId)
    : slot_(std::make_shared<AdSlot>(kNetwork, AdKind::Interstitial, std::move(adUnitId))) {
    AdSlot::Hooks hooks;
    hooks.loaded = [this] { fire(onLoaded); };
    hooks.failedToLoad = [this](const Fill& f) { fire(onFailedToLoad, f.message); };
    hooks.shown = [this] { fire(onOpening); };
    hooks.closed = [this] { fire(onClosed); };
    slot_->setHooks(std::move(hooks));
}

InterstitialAd::~InterstitialAd() {
    destroy();
}

void InterstitialAd::load(const AdRequest& request) {
    slot_->load(request.extras());
}

bool InterstitialAd::isLoaded() const {
    return slot_->loaded();
}

void InterstitialAd::show() {
    if (slot_->show()) return;
    std::weak_ptr<AdSlot> weak = slot_;
    devAdNetwork().dispatch([this, weak] {
        if (auto s = weak.lock(); s && s->alive() && !s->showingNow()) fire(onFailedToShow);
    });
}

void InterstitialAd::destroy() {
    slot_->destroy();
}

// ---------------------------------------------------------------- rewarded

RewardedAd::RewardedAd(std::string adUnitId)
    : slot_(std::make_shared<AdSlot>(kNetwork, AdKind::Rewarded, std::move(adUnitId))) {
    AdSlot::Hooks hooks;
    hooks.loaded = [this] { fire(onLoaded); };
    hooks.failedToLoad = [this](const Fill& f) { fire(onFailedToLoad, f.message); };
    hooks.shown = [this] { fire(onOpening); };
    hooks.rewarded = [this] { fire(onUserEarnedReward); };
    hooks.closed = [this] { fire(onClosed); };
    slot_->setHooks(std::move(hooks));
}

RewardedAd::~RewardedAd() {
    destroy();
}

void RewardedAd::load(const AdRequest& request) {
    slot_->load(request.extras());
}

bool RewardedAd::isLoaded() const {
    return slot_->loaded();
}

void RewardedAd::show() {
    if (slot_->show()) return;
    const std::string why = slot_->loaded() ? "Another advert is on the screen." : "Ad not ready.";
    std::weak_ptr<AdSlot> weak = slot_;
    devAdNetwork().dispatch([this, weak, why] {
        if (auto s = weak.lock(); s && s->alive() && !s->showingNow()) fire(onFailedToShow, why);
    });
}

void RewardedAd::destroy() {
    slot_->destroy();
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
    destroy();
}

void AppOpenAd::load(const std::string& adUnitId, ScreenOrientation orientation,
                     const AdRequest& request, LoadCallback callback) {
    auto slot = std::make_shared<AdSlot>(kNetwork, AdKind::AppOpen, adUnitId);
    QueryParams params = request.extras();
    params.emplace_back("orientation",
                        orientation == ScreenOrientation::Portrait ? "portrait" : "landscape");
    // The request holds the slot while it loads; the loaded advert takes it over.
    std::weak_ptr<AdSlot> weak = slot;
    AdSlot::Hooks hooks;
    hooks.loaded = [weak, callback] {
        std::shared_ptr<AdSlot> s = weak.lock();
        if (!s) return;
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
    const std::string why = slot_->loaded() ? "Another advert is on the screen." : "Ad not ready.";
    std::weak_ptr<AdSlot> weak = slot_;
    devAdNetwork().dispatch([this, weak, why] {
        if (auto s = weak.lock(); s && s->alive() && !s->showingNow()) fire(onFailedToPresent, why);
    });
}

void AppOpenAd::destroy() {
    slot_->destroy();
}

}  // namespace platform::ads::primary
