#include "game/menus/Start_menu.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/input/Input.h"
#include "game/core/GameContext.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/core/SceneObjects.h"
#include "game/core/ShippedLevels.h"
#include "game/menus/AudioIntroController.h"
#include "game/menus/Popups.h"
#include "game/menus/StartMenuObjects.h"
#include "platform/device/DefaultDevice.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"

namespace game {

namespace {

constexpr double kFadeSeconds = 1.0;
constexpr double kInternetStatusSeconds = 5.0;

}  // namespace

engine::Signal<>& Start_menu::musicStateChanged() {
    static engine::Signal<> event;
    return event;
}

// ---------------------------------------------------------------- start

void Start_menu::onStart() {
    engine::Engine& e = engine();
    platform::KeyValueStore& store = platform::defaultStore();
    e.loop().setTargetFrameRate(60);
    store.setInt(levelLockKey(1), 0);
    if (store.getInt(keys::countHints, -1) == -1) store.setInt(keys::countHints, 5);
    updateHintsBadge();
    if (store.getInt(keys::countStarsForDeletePassedlevels, -1) == -1) {
        store.setInt(keys::countStarsForDeletePassedlevels, 1);
    }
    if (Level_Manager::showOurApps) {
        openLink(platform::currentSettings().developerPageUrl);
        if (auto* o = bkgAskOpenOurApps.get()) o->setActive(false);
        Level_Manager::showOurApps = false;
    }
    fader = engine::Ref<ScreenFader>(object()->getComponent<ScreenFader>());
    if (engine::Object* intro = e.find(scene_objects::menuMusic)) {
        if (auto* music = intro->getComponent<AudioIntroController>()) music->play();
    }
    if (store.getInt(keys::downloaderFirstShowed, 0) == 0) showSettings();
    routines().start(unpackStartLevels());
    setStateToggles();
    if (auto* t = tgl_mobileInternet.get()) {
        t->onValueChanged.add([self = engine::Ref<Start_menu>(this)](bool on) {
            if (auto* m = self.get()) m->changeMobileInternetToggle(on);
        });
    }
    setState_DrpSelectModeDeletePassedLevels();
    routines().start(updateTxtInternetStatus());
    if (store.hasKey(keys::GDPR_showed)) showAdsPersonalizationButton();
}

engine::Routine Start_menu::updateTxtInternetStatus() {
    for (;;) {
        if (auto* icon = sp_statusInternet.get()) {
            icon->sprite = deliveryFlags().internetIsOk ? sp_internetOK : sp_internetNO;
        }
        co_await engine::waitSeconds(kInternetStatusSeconds);
    }
}

engine::Routine Start_menu::unpackStartLevels() {
    if (!shippedLevelsPending()) co_return;
    for (int i = 1; i <= kShippedLevels; ++i) {
        if (Level_Manager::checkLevelExist(i)) continue;  // never overwritten
        unpackShippedLevel(i);
        co_await engine::nextFrame();
    }
    // Stored only when all three are there: a failed copy runs again next start.
    finishShippedLevels();
}

// ---------------------------------------------------------------- back key

void Start_menu::onUpdate() {
    auto* input = engine::Input::of(engine());
    if (input && input->backPressed()) backKey();
}

void Start_menu::backKey() {
    if (auto* about = background_about.get(); about && about->activeSelf()) {
        about->setActive(false);
        return;
    }
    if (engine::Object* reset = resetConfirmation(); reset && reset->activeSelf()) {
        reset->setActive(false);
        return;
    }
    engine::Animator* anim = settingsAnimator();
    if (anim && anim->getBool("selectLanguageShowed")) {
        closeSelectLanguage();
        return;
    }
    if (anim && anim->isActiveAndEnabled() && anim->getBool("showSettings")) {
        checkAndCloseSettings();
        return;
    }
    if (engine::Object* info = engine().find(start_menu_objects::infoPopup)) {
        auto* shop = info->getComponent<ShopInfo>();
        auto* infoAnim =
            shop && shop->anim ? shop->anim.get() : info->getComponent<engine::Animator>();
        if (infoAnim) infoAnim->setBool("infoBkgIsOpened", false);
        return;
    }
    btnExit();
}

// ---------------------------------------------------------------- buttons

void Start_menu::loadSelectLevel() {
    fadeOutAndLoad("select_level");
}

void Start_menu::reloadLevel() {
    fadeOutAndLoad("start_menu");
}

void Start_menu::fadeOutAndLoad(const char* scene) {
    if (auto* f = fader.get()) f->fadeState = FadeState::In;
    routines().start(loadAfterFade(scene));
}

engine::Routine Start_menu::loadAfterFade(std::string scene) {
    co_await engine::waitSeconds(kFadeSeconds);
    engine().scenes().loadScene(scene);
}

void Start_menu::about() {
    if (auto* o = background_about.get()) o->setActive(true);
}

void Start_menu::close_about() {
    if (auto* o = background_about.get(); o && o->activeSelf()) o->setActive(false);
}

void Start_menu::showBkgAskOpenOurApps() {
    if (auto* o = bkgAskOpenOurApps.get()) o->setActive(true);
}

void Start_menu::closeBkgAskOpenOurApps() {
    if (auto* o = bkgAskOpenOurApps.get()) o->setActive(false);
}

void Start_menu::show_ourapps() {
    openLink(platform::currentSettings().developerPageUrl);
    closeBkgAskOpenOurApps();
}

void Start_menu::openBetaVersion() {
    openLink(platform::currentSettings().betaTestingUrl);
}

void Start_menu::btn_OpenVK() {
    openLink(platform::currentSettings().socialPageUrl);
}

void Start_menu::btn_PrivacyPolicy() {
    openLink(platform::currentSettings().privacyPolicyUrl);
}

void Start_menu::openLink(const std::string& url) {
    if (!platform::defaultDevice().openUrl(url)) platform::log("menu: cannot open " + url);
}

void Start_menu::getVideoAds() {
    Adverts& ads = adverts();
    // Adds to the count whatever it is (the menu's video is offered at any
    // count) and never lowers it. It may run after the menu has gone: it
    // then only writes the store.
    engine::Ref<Start_menu> self(this);
    ads.setReward([self] {
        platform::KeyValueStore& store = platform::defaultStore();
        const std::int64_t count = std::max<std::int64_t>(store.getInt(keys::countHints, 0), 0);
        const std::int64_t added = count + Level_Manager::COUNT_ADDED_REWARDED_HINTS;
        store.setInt(keys::countHints, static_cast<std::int32_t>(std::min<std::int64_t>(
                                           added, std::numeric_limits<std::int32_t>::max())));
        platform::log("menu: rewarded hints added");
        if (auto* menu = self.get()) menu->updateHintsBadge();
    });
    ads.showRewardedVideo();
}

void Start_menu::updateHintsBadge() {
    if (auto* t = countHints_text.get()) {
        t->setText(std::to_string(platform::defaultStore().getInt(keys::countHints, 0)));
    }
}

void Start_menu::btnExit() {
    platform::log("menu: quit");
    platform::defaultDevice().requestQuit();
    engine().loop().quit();
}

void Start_menu::openGDPRConsentDialog() {
    adverts().showConsentDialog(*this);
}

void Start_menu::showAdsPersonalizationButton() {
    if (auto* o = btn_adsPersonalization.get()) o->setActive(true);
}

void Start_menu::correctFontOnAppName() {
    engine::Object* first = engine().find(start_menu_objects::nameFirstLine);
    engine::Object* second = engine().find(start_menu_objects::nameSecondLine);
    auto* a = first ? first->components().inChildren<engine::Text>() : nullptr;
    auto* b = second ? second->components().inChildren<engine::Text>() : nullptr;
    if (!a || !b) return;
    a->bestFit = b->bestFit = true;
    const int size = std::min(a->resolvedFontSize(), b->resolvedFontSize());
    a->bestFit = b->bestFit = false;
    a->fontSize = b->fontSize = size;
}

// ---------------------------------------------------------------- helpers

engine::Animator* Start_menu::settingsAnimator() const {
    engine::Object* s = settings.get();
    return s ? s->getComponent<engine::Animator>() : nullptr;
}

engine::Toggle* Start_menu::settingsToggle(int child) const {
    engine::Object* s = settings.get();
    engine::Object* c = s ? s->child(child) : nullptr;
    return c ? c->getComponent<engine::Toggle>() : nullptr;
}

engine::Object* Start_menu::resetConfirmation() const {
    engine::Object* s = settings.get();
    return s ? s->child(6) : nullptr;
}

}  // namespace game
