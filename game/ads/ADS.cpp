/*
 * Requests, shows and replaces adverts and fits them to the consent answer. onStart makes the
 * state the rest relies on, chiefly rewardEvent, and a timer then starts the networks; AdMob's
 * reply leads to ReloadAds, which requests all three kinds. Each request is built by
 * CreateAdRequest, which reads the consent at that moment, so a new answer reaches only adverts
 * requested after it. Interstitials and videos can fall back to the two adapters, while app-open
 * adverts come from AdMob alone.
 */
#include "game/ads/ADS.h"

#include "game/ads/AdRequests.h"
#include "game/ads/GDPRChecker.h"
#include "game/ads/ReserveADS.h"
#include "game/ads/YandexADS.h"
#include "game/ads/consent/ConsentDialog.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "platform/clock/Clock.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"

namespace game {

namespace net = platform::ads::admob;

namespace {

double nowSeconds() {
    return platform::defaultClock().nowUtcSeconds();
}

constexpr const char* kConsentTitle = "Ads Personalization";
constexpr const char* kConsentDescription =
    "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still "
    "receive ads, but they will no longer be tailored toward you.";

// The start menu's consent button, which stays hidden until the dialog was
// completed once (it is found while inactive, unlike a lookup by name).
engine::Object* findAnyObject(engine::Engine& e, const std::string& name) {
    // An explicit stack walks the tree depth first. Pushing in reverse makes the first sibling
    // come off first, so of several objects with this name the earliest in tree order is returned.
    // A destroyed object is skipped together with everything below it.
    std::vector<engine::Object*> stack;
    for (int i = e.tree().rootCount() - 1; i >= 0; --i) stack.push_back(e.tree().root(i));
    while (!stack.empty()) {
        engine::Object* o = stack.back();
        stack.pop_back();
        if (o->destroyed()) continue;
        if (o->name() == name) return o;
        for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(o->child(i));
    }
    return nullptr;
}

}  // namespace

engine::Ref<ADS> ADS::instance;
double ADS::adInterval = 0;

// ---------------------------------------------------------------- start

void ADS::onStart() {
    engine::Engine& e = engine();
    yandexAds = engine::Ref<YandexADS>(e.findByType<YandexADS>());
    reserveAds = engine::Ref<ReserveADS>(e.findByType<ReserveADS>());
    // The survivor is picked here rather than when the object is made: the
    // first coordinator to start stays, one that starts after it goes.
    if (!keepSingleInstance<ADS>()) return;
    instance = engine::Ref<ADS>(this);
    rewardEvent = std::make_shared<RewardEvent>();
    GDPRChecker::getGDPRStatus();
    if (!platform::defaultStore().hasKey(keys::GDPR_showed))
        routines().start(firstRunConsentPoll());
    routines().startTimer(kNetworksDelaySeconds, [this] { initNetworks(); });
    adInterval = nowSeconds();
}

void ADS::initNetworks() {
    // The reply may come after this component is gone, so the callback holds a Ref and does
    // nothing once it is empty.
    engine::Ref<ADS> self(this);
    net::initialize([self] {
        if (ADS* a = self.get()) a->ReloadAds();
    });
    if (auto* y = yandexAds.get()) y->init(rewardEvent);
    if (auto* r = reserveAds.get()) r->init(rewardEvent);
}

// Looks once a second while the status is -1, meaning no answer yet. Only 1 opens the dialog; on
// another answer the routine ends without storing GDPR_showed, so the next launch polls again.
engine::Routine ADS::firstRunConsentPoll() {
    while (GDPRChecker::m_isGDPRApplicable == -1) co_await engine::waitSeconds(1);
    if (GDPRChecker::m_isGDPRApplicable == 1) co_await ShowGDPRConsentDialogAndWait();
}

// ---------------------------------------------------------------- consent

bool ADS::getConsentStatus() {
    if (GDPRChecker::m_isGDPRApplicable != 1) return true;
    return consent::Dialog::getConsentState(ADS_PERSONALIZATION_CONSENT) == 2;
}

engine::Routine ADS::ShowGDPRConsentDialogAndWait() {
    consent::Dialog dialog;
    dialog.addToggleSection(ADS_PERSONALIZATION_CONSENT, kConsentTitle, kConsentDescription, true)
        .setPrivacyPolicyLinks({platform::currentSettings().privacyPolicyUrl});
    engine::Engine& e = engine();
    dialog.show(e);
    co_await engine::waitUntil([&e] { return !consent::Dialog::isVisible(e); });
    // Stored only after the dialog has closed, so a game that ends while it is open polls again at
    // the next start. The reload below must also come after the choice, because its requests read
    // the saved consent.
    platform::defaultStore().setInt(keys::GDPR_showed, 1);
    if (engine::Object* button = findAnyObject(e, "btn_adsPersonalization"))
        button->setActive(true);
    ReloadAds();
    if (auto* y = yandexAds.get()) y->init(rewardEvent);
    if (auto* r = reserveAds.get()) r->init(rewardEvent);
}

// ---------------------------------------------------------------- requests

void ADS::ReloadAds() {
    RequestAndLoadInterstitial();
    RequestAndLoadRewardedAd();
    LoadAppOpenAds();
}

net::AdRequest ADS::CreateAdRequest() {
    net::AdRequest request;
    if (getConsentStatus()) {
        platform::log("ads");
    } else {
        platform::log("npa ads");
        request.addExtra("npa", "1");
    }
    return request;
}

void ADS::RequestAndLoadInterstitial() {
    requestAd(*this, interstitial, InterstitialId, CreateAdRequest(),
              {.lines = {"InterstitialLoaded",
                         "InterstitialFailedToLoad with message: ", "InterstitialOpened",
                         "InterstitialFailedToShow", false, "InterstitialClosed"},
               .requestAgain = [this] { RequestAndLoadInterstitial(); }});
}

void ADS::RequestAndLoadRewardedAd() {
    // A failed show keeps the reward listener: the next video may still earn it.
    requestAd(*this, rewardedAd, RewardVideoId, CreateAdRequest(),
              {.lines = {"RewardBasedVideoLoaded",
                         "RewardBasedVideoFailedToLoad: ", "RewardBasedVideoOpened",
                         "RewardedAdFailedToShow event received with message: ", true,
                         "RewardBasedVideoClosed"},
               .requestAgain = [this] { RequestAndLoadRewardedAd(); },
               .rewarded =
                   [this] {
                       if (rewardEvent) rewardEvent->InvokeAndRemoveAll();
                       platform::log("RewardBasedVideoRewarded done");
                   }});
}

void ADS::LoadAppOpenAds() {
    // The old advert is given up before the new request, so appOpenAd stays empty until a load
    // succeeds and a resume in between shows nothing. A failed load is tried again after
    // kAdRetrySeconds.
    if (appOpenAd) {
        appOpenAd->destroy();
        appOpenAd.reset();
    }
    engine::Ref<ADS> self(this);
    net::AppOpenAd::load(
        AppOpenAdId, net::ScreenOrientation::Portrait, CreateAdRequest(),
        [self](std::shared_ptr<net::AppOpenAd> ad, const std::optional<std::string>& error) {
            ADS* a = self.get();
            if (!a) return;
            if (error || !ad) {
                platform::log("Error load AppOpenAd: " + error.value_or(std::string()));
                a->routines().startTimer(kAdRetrySeconds, [a] { a->LoadAppOpenAds(); });
                return;
            }
            a->appOpenAd = std::move(ad);
            a->setAppOpenAdCallBacks();
            a->appOpenAdLoadTime = nowSeconds();
            platform::log("AppOpenAdLoaded");
        });
}

void ADS::setAppOpenAdCallBacks() {
    net::AppOpenAd& ad = *appOpenAd;
    // Both ways a show can end, closing and failing to present, start the next load, so a used
    // advert is not kept for another show.
    ad.onDismissed = [this] {
        platform::log("Closed app open ad");
        LoadAppOpenAds();
    };
    ad.onFailedToPresent = [this](const std::string& message) {
        platform::log("Failed to present the ad (reason: " + message + ")");
        LoadAppOpenAds();
    };
    ad.onPresented = [] { platform::log("Displayed app open ad"); };
    ad.onImpression = [] { platform::log("Recorded ad impression"); };
    ad.onPaid = [](const std::string& currency, std::int64_t value) {
        platform::log("Received paid event. (currency: " + currency +
                      ", value: " + std::to_string(value));
    };
}

// ---------------------------------------------------------------- showing

void ADS::ShowInterstitialAds() {
    if (!interstitial) return;
    if (interstitial->isLoaded()) {
        interstitial->show();
    } else if (auto* y = yandexAds.get(); y && y->InterstitialIsLoaded()) {
        y->ShowInterstitial();
    } else if (auto* r = reserveAds.get(); r && r->interstitialLoaded) {
        r->showInterstitial();
    }
}

void ADS::ShowVideoAds() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
    } else if (auto* y = yandexAds.get(); y && y->RewardedVideoIsLoaded()) {
        y->ShowRewardedVideo();
    } else if (auto* r = reserveAds.get(); r && r->rewardedLoaded) {
        r->showRewarded();
    }
}

// Tests the same three sources as ShowVideoAds, so true means an immediate call there finds a
// video. A source added to one must be added to the other.
bool ADS::getStatusRewardedVideo() const {
    if (rewardedAd && rewardedAd->isLoaded()) return true;
    if (auto* y = yandexAds.get(); y && y->RewardedVideoIsLoaded()) return true;
    auto* r = reserveAds.get();
    return r && r->rewardedLoaded;
}

void ADS::setReward(std::function<void()> listener) {
    // rewardEvent is made in onStart, so a listener set before that is dropped. Clearing first
    // makes a new listener replace the old one instead of joining it.
    if (!rewardEvent) return;
    rewardEvent->RemoveAllListeners();
    rewardEvent->AddListener(std::move(listener));
}

// ---------------------------------------------------------------- app-open

void ADS::onApplicationPause(bool paused) {
    // Only a resume on the surviving coordinator goes on. With kAppOpenMinLevel at 10, index 10
    // shows nothing and index 11 passes.
    if (paused || instance.get() != this) return;
    if (Level_Manager::getIndex() > kAppOpenMinLevel) getAppOpenAds();
}

void ADS::getAppOpenAds() {
    if (!appOpenAd) return;
    const double now = nowSeconds();
    // An advert loaded 3600 seconds ago is 60 minutes old and is replaced instead of shown; at
    // 3599 seconds it still passes. The replacement has yet to load, so this resume shows nothing.
    if ((now - appOpenAdLoadTime) / 60.0 >= kAppOpenMaxAgeMinutes) {
        LoadAppOpenAds();
        return;
    }
    // adInterval is first set in onStart, so the first advert waits too: with a start at 1000, a
    // resume at 1120 is refused and one at 1121 passes. The time is taken before show, so a failed
    // presentation also uses up the interval.
    if (now - adInterval <= kAppOpenIntervalSeconds) return;
    adInterval = now;
    appOpenAd->show();
}

}  // namespace game
