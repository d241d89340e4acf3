/*
 * Builds the advert objects and ties the development ad network to the engine. addAdObjects copies
 * the ad unit ids from the current settings into the three network components, so a later change
 * of settings does not reach them.
 */
#include "game/ads/AdObjects.h"

#include "engine/core/Engine.h"
#include "game/ads/ADS.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/ReserveADS.h"
#include "game/ads/YandexADS.h"
#include "platform/ads/DevAdNetwork.h"
#include "platform/settings/Settings.h"

namespace game {

void addAdObjects(engine::Engine& engine) {
    const platform::Settings& s = platform::currentSettings();
    engine.tree().beginBuild();
    engine::Object* o = engine.createObject("ADS");
    // Persistent at once, so that objects added before a scene load survive it.
    o->setPersistent(true);
    auto* ads = o->addComponent<ADS>();
    ads->AppOpenAdId = s.admobAppOpenId;
    ads->InterstitialId = s.admobInterstitialId;
    ads->RewardVideoId = s.admobRewardedId;
    auto* yandex = o->addComponent<YandexADS>();
    yandex->interstitialId = s.yandexInterstitialId;
    yandex->rewardedVideoId = s.yandexRewardedId;
    auto* reserve = o->addComponent<ReserveADS>();
    reserve->gameId = s.reserveGameId;
    reserve->interstitialId = s.reserveInterstitialId;
    reserve->rewardedVideoId = s.reserveRewardedId;
    reserve->testMode = s.reserveTestMode;
    engine::Object* overlay = engine.createObject(AdOverlay::kObjectName);
    overlay->addComponent<AdOverlay>();
    engine.tree().endBuild();
}

void connectAdNetwork(engine::Engine& engine, const std::string& adServerUrl) {
    platform::ads::DevAdNetwork& net = platform::ads::devAdNetwork();
    net.setServer(adServerUrl);
    // Work from the network is posted to the engine's main thread instead of running where it
    // arises. The lambda keeps a reference to the engine, so disconnectAdNetwork must run before
    // the engine is destroyed.
    net.setDispatcher(
        [&engine](std::function<void()> work) { engine.mainThread().post(std::move(work)); });
}

void disconnectAdNetwork() {
    platform::ads::DevAdNetwork& net = platform::ads::devAdNetwork();
    // Cleared before the shutdown, so that the network no longer holds the reference to the engine
    // while it stops.
    net.setDispatcher({});
    net.shutdown();
}

}  // namespace game
