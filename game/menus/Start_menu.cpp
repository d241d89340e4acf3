/*
 * Runs the start menu: it fills in stored defaults and sets up the parts when the scene starts,
 * answers the back key frame by frame, and fades to black before another scene loads. addStartMenu
 * puts the controller and its parts on one object and hands each part a reference to the
 * controller. onStart calls into those parts without testing them, so they must be in place before
 * it runs. Two routines run beside the frame updates, one copying levels and one refreshing the
 * status icon.
 */
#include "game/menus/Start_menu.h"

#include <algorithm>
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
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace game {

namespace {

constexpr double kFadeSeconds = 1.0;
constexpr double kInternetStatusSeconds = 5.0;

template <class T>
engine::Ref<T> addPart(engine::Object& manager, Start_menu& menu) {
    return engine::Ref<T>(manager.addComponent<T>(menu));
}

}  // namespace

Start_menu* addStartMenu(engine::Object& manager) {
    // The controller comes first because every part is constructed with a reference to it.
    auto* menu = manager.addComponent<Start_menu>();
    Start_menu::Parts& p = menu->parts;
    p.screens = addPart<MenuScreens>(manager, *menu);
    p.settings = addPart<MenuSettingsPanel>(manager, *menu);
    p.sound = addPart<MenuSoundSwitches>(manager, *menu);
    p.downloads = addPart<MenuDownloadOptions>(manager, *menu);
    p.language = addPart<MenuLanguageChoice>(manager, *menu);
    p.reset = addPart<MenuReset>(manager, *menu);
    p.links = addPart<MenuLinks>(manager, *menu);
    p.hintVideo = addPart<MenuHintVideo>(manager, *menu);
    p.consent = addPart<MenuConsent>(manager, *menu);
    return menu;
}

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
    // The fallback -1 marks a missing count, so 5 hints are given only then and a stored 0 stays 0
    // at later starts. The badge is updated after this, when the default is already in the store.
    if (store.getInt(keys::countHints, -1) == -1) store.setInt(keys::countHints, 5);
    parts.hintVideo->updateHintsBadge();
    if (store.getInt(keys::countStarsForDeletePassedlevels, -1) == -1) {
        store.setInt(keys::countStarsForDeletePassedlevels, 1);
    }
    parts.links->openOurAppsIfAsked();
    // The fader is looked up on this controller's own object. Without one, scene changes still
    // happen after the same wait, only with no fade.
    fader = engine::Ref<ScreenFader>(object()->getComponent<ScreenFader>());
    if (engine::Object* intro = e.find(scene_objects::menuMusic)) {
        if (auto* music = intro->getComponent<AudioIntroController>()) music->play();
    }
    if (store.getInt(keys::downloaderFirstShowed, 0) == 0) parts.settings->showSettings();
    routines().start(unpackStartLevels());
    parts.downloads->setStateToggles();
    parts.downloads->listenToMobileToggle();
    parts.downloads->setState_DrpSelectModeDeletePassedLevels();
    routines().start(updateTxtInternetStatus());
    if (store.hasKey(keys::GDPR_showed)) parts.consent->showAdsPersonalizationButton();
}

engine::Routine Start_menu::updateTxtInternetStatus() {
    for (;;) {
        // The icon is set before the first wait, so it is correct from the start, while a later
        // change of internetIsOk can take up to 5 seconds to show. An empty icon reference skips
        // the round but keeps the loop going.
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
        // At most one level is copied per frame, which spreads the work out. Levels already
        // present cost no frame: with 1 and 3 there, only 2 is copied and the loop waits once.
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

// Each branch returns, so one press closes one layer. The reset confirmation is a child of the
// settings panel and has to be tested before it, or the press would go to the panel while the
// question is still open.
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
        parts.language->closeSelectLanguage();
        return;
    }
    if (anim && anim->isActiveAndEnabled() && anim->getBool("showSettings")) {
        parts.settings->checkAndCloseSettings();
        return;
    }
    // A popup that is found uses up the press even when it has no animator, so the game does not
    // quit beneath it. The animator named by ShopInfo is preferred to one on the popup object.
    if (engine::Object* info = engine().find(start_menu_objects::infoPopup)) {
        auto* shop = info->getComponent<ShopInfo>();
        auto* infoAnim =
            shop && shop->anim ? shop->anim.get() : info->getComponent<engine::Animator>();
        if (infoAnim) infoAnim->setBool("infoBkgIsOpened", false);
        return;
    }
    parts.screens->btnExit();
}

// ---------------------------------------------------------------- the title

void Start_menu::correctFontOnAppName() {
    engine::Object* first = engine().find(start_menu_objects::nameFirstLine);
    engine::Object* second = engine().find(start_menu_objects::nameSecondLine);
    auto* a = first ? first->components().inChildren<engine::Text>() : nullptr;
    auto* b = second ? second->components().inChildren<engine::Text>() : nullptr;
    if (!a || !b) return;
    // Best fit is on just long enough to read the size each line would take, then off again so
    // that the shared size holds. With fits of 48 and 36, both lines are fixed at 36.
    a->bestFit = b->bestFit = true;
    const int size = std::min(a->resolvedFontSize(), b->resolvedFontSize());
    a->bestFit = b->bestFit = false;
    a->fontSize = b->fontSize = size;
}

// ---------------------------------------------------------------- the panel's pieces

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

// ---------------------------------------------------------------- MenuScreens

void MenuScreens::loadSelectLevel() {
    fadeOutAndLoad("select_level");
}

void MenuScreens::reloadLevel() {
    fadeOutAndLoad("start_menu");
}

void MenuScreens::fadeOutAndLoad(const char* scene) {
    // FadeState::In raises the black overlay, so here it hides the menu.
    if (auto* f = menu_.fader.get()) f->fadeState = FadeState::In;
    routines().start(loadAfterFade(scene));
}

// The name is taken by value because the routine outlives the call that started it and needs its
// own copy across the wait. The load follows the clock and does not ask the fader whether it has
// finished, so kFadeSeconds and the fader's speed have to be kept in step.
engine::Routine MenuScreens::loadAfterFade(std::string scene) {
    co_await engine::waitSeconds(kFadeSeconds);
    engine().scenes().loadScene(scene);
}

void MenuScreens::about() {
    if (auto* o = menu_.background_about.get()) o->setActive(true);
}

void MenuScreens::close_about() {
    if (auto* o = menu_.background_about.get(); o && o->activeSelf()) o->setActive(false);
}

void MenuScreens::btnExit() {
    platform::log("menu: quit");
    platform::defaultDevice().requestQuit();
    engine().loop().quit();
}

}  // namespace game
