// The start menu's ways out of the game and its advert offers: the links,
// the free-hints video and the consent.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/GameContext.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/menus/Start_menu.h"
#include "platform/device/DefaultDevice.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"

namespace game {

// ---------------------------------------------------------------- MenuLinks

void MenuLinks::openOurAppsIfAsked() {
    if (!Level_Manager::showOurApps) return;
    openLink(platform::currentSettings().developerPageUrl);
    closeBkgAskOpenOurApps();
    Level_Manager::showOurApps = false;
}

void MenuLinks::showBkgAskOpenOurApps() {
    if (auto* o = menu_.bkgAskOpenOurApps.get()) o->setActive(true);
}

void MenuLinks::closeBkgAskOpenOurApps() {
    if (auto* o = menu_.bkgAskOpenOurApps.get()) o->setActive(false);
}

void MenuLinks::show_ourapps() {
    openLink(platform::currentSettings().developerPageUrl);
    closeBkgAskOpenOurApps();
}

void MenuLinks::openBetaVersion() {
    openLink(platform::currentSettings().betaTestingUrl);
}

void MenuLinks::btn_OpenVK() {
    openLink(platform::currentSettings().socialPageUrl);
}

void MenuLinks::btn_PrivacyPolicy() {
    openLink(platform::currentSettings().privacyPolicyUrl);
}

void MenuLinks::openLink(const std::string& url) {
    if (!platform::defaultDevice().openUrl(url)) platform::log("menu: cannot open " + url);
}

// ---------------------------------------------------------------- MenuHintVideo

void MenuHintVideo::getVideoAds() {
    Adverts& ads = adverts();
    // Adds to the count whatever it is (the menu's video is offered at any
    // count) and never lowers it. It may run after the menu has gone: it
    // then only writes the store.
    engine::Ref<MenuHintVideo> self(this);
    ads.setReward([self] {
        platform::KeyValueStore& store = platform::defaultStore();
        const std::int64_t count = std::max<std::int64_t>(store.getInt(keys::countHints, 0), 0);
        const std::int64_t added = count + Level_Manager::COUNT_ADDED_REWARDED_HINTS;
        store.setInt(keys::countHints, static_cast<std::int32_t>(std::min<std::int64_t>(
                                           added, std::numeric_limits<std::int32_t>::max())));
        platform::log("menu: rewarded hints added");
        if (auto* video = self.get()) video->updateHintsBadge();
    });
    ads.showRewardedVideo();
}

void MenuHintVideo::updateHintsBadge() {
    if (auto* t = menu_.countHints_text.get()) {
        t->setText(std::to_string(platform::defaultStore().getInt(keys::countHints, 0)));
    }
}

// ---------------------------------------------------------------- MenuConsent

void MenuConsent::openGDPRConsentDialog() {
    adverts().showConsentDialog(*this);
}

void MenuConsent::showAdsPersonalizationButton() {
    if (auto* o = menu_.btn_adsPersonalization.get()) o->setActive(true);
}

}  // namespace game
