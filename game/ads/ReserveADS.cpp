/*
 * Runs one interstitial and one rewarded placement of the reserve network as a loop driven by the
 * network's callbacks. init() passes on the consent and initialises; completion loads both
 * placements, a load sets the placement's flag, and the end of a show clears the flag and loads
 * again. The show methods decide by these flags alone.
 */
#include "game/ads/ReserveADS.h"

#include "game/ads/ADS.h"
#include "game/ads/AdRequests.h"
#include "platform/log/Log.h"

namespace game {

namespace net = platform::ads::reserve;

namespace {

void say(const std::string& text) {
    platform::log(std::string(ReserveADS::kName) + " " + text);
}

}  // namespace

void ReserveADS::init(std::shared_ptr<RewardEvent> event) {
    rewardEvent = std::move(event);
    interstitialLoaded = false;
    rewardedLoaded = false;
    // The consent is committed before initialize() so that the network has it when it starts. A
    // retry comes through here as well and reads the answer afresh.
    net::MetaData gdpr("gdpr");
    gdpr.set("consent", ADS::getConsentStatus() ? "True" : "False");
    gdpr.commit();
    net::initialize(gameId, testMode, this);
}

void ReserveADS::showInterstitial() {
    if (interstitialLoaded) {
        net::show(interstitialId, this);
    } else {
        // Nothing is shown when this load finishes; the caller has to ask again.
        load(interstitialId);
    }
}

void ReserveADS::showRewarded() {
    if (rewardedLoaded) {
        net::show(rewardedVideoId, this);
    } else {
        load(rewardedVideoId);
    }
}

bool* ReserveADS::flagOf(const std::string& placementId) {
    if (placementId == interstitialId) return &interstitialLoaded;
    if (placementId == rewardedVideoId) return &rewardedLoaded;
    return nullptr;
}

void ReserveADS::load(const std::string& placementId) {
    net::load(placementId, this);
}

void ReserveADS::onInitializationComplete() {
    say("initialization complete.");
    load(interstitialId);
    load(rewardedVideoId);
}

void ReserveADS::onInitializationFailed(net::InitializationError error,
                                        const std::string& message) {
    say(std::string("initialization failed: ") + net::name(error) + " - " + message);
    // init() takes the event by value, so it receives a copy of the pointer and can move that into
    // rewardEvent without emptying it first.
    routines().startTimer(kAdRetrySeconds, [this] { init(rewardEvent); });
}

void ReserveADS::onAdLoaded(const std::string& placementId) {
    say(placementId + " loaded!");
    if (bool* flag = flagOf(placementId)) *flag = true;
}

void ReserveADS::onAdFailedToLoad(const std::string& placementId, net::LoadError error,
                                  const std::string& message) {
    say(placementId + " FAILED to load! Error: " + net::name(error) + " - " + message);
    if (bool* flag = flagOf(placementId)) *flag = false;
    // The id is copied into the timer, as the reference need not last for the 15 seconds. Only the
    // placement that failed is loaded again.
    routines().startTimer(kAdRetrySeconds, [this, placementId] { load(placementId); });
}

void ReserveADS::onShowFailure(const std::string& placementId, net::ShowError error,
                               const std::string& message) {
    say(placementId + " FAILED to show! Error: " + net::name(error) + " - " + message);
    if (bool* flag = flagOf(placementId)) *flag = false;
    load(placementId);
    // The listeners were waiting for this video; left in place, they would be paid by a later one.
    if (placementId == rewardedVideoId && rewardEvent) rewardEvent->RemoveAllListeners();
}

void ReserveADS::onShowStart(const std::string& placementId) {
    say(placementId + " started!");
}

void ReserveADS::onShowClick(const std::string&) {}

void ReserveADS::onShowComplete(const std::string& placementId, net::ShowCompletionState state) {
    say(placementId + " show complete! State: " + net::name(state));
    // A reward needs both the rewarded placement and the state COMPLETED; a show that ended in
    // another state calls no listener.
    if (placementId == rewardedVideoId && state == net::ShowCompletionState::COMPLETED &&
        rewardEvent) {
        rewardEvent->InvokeAndRemoveAll();
    }
    // The advert is used up, so the flag falls before the next load and only onAdLoaded() raises
    // it again.
    if (bool* flag = flagOf(placementId)) *flag = false;
    load(placementId);
}

}  // namespace game
