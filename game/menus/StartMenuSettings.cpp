// The settings panel's operations of Start_menu.
#include <string>

#include "game/core/GameContext.h"
#include "game/core/Keys.h"
#include "game/menus/Start_menu.h"
#include "platform/store/Store.h"

namespace game {

namespace {

constexpr float kDimAlpha = 0.5f;
constexpr float kDimSeconds = 1.0f;

int onOff(const engine::Toggle* t) {
    return t && t->isOn() ? 1 : 0;
}

}  // namespace

void Start_menu::showSettings() {
    platform::KeyValueStore& store = platform::defaultStore();
    if (auto* anim = settingsAnimator()) anim->setBool("showSettings", true);
    if (engine::Object* black = background_black.get()) {
        black->setActive(true);
        if (auto* g = black->getComponent<engine::Graphic>()) {
            g->crossFadeAlpha(0, 0, true);
            g->crossFadeAlpha(kDimAlpha, kDimSeconds, true);
        }
    }
    if (auto* music = settingsToggle(0)) {
        music->setIsOnWithoutNotify(store.getInt(keys::enable_music, 1) == 1);
    }
    if (auto* sounds = settingsToggle(1)) {
        sounds->setIsOnWithoutNotify(store.getInt(keys::enable_sounds, 1) == 1);
    }
    temp_allowDeletePassedLevels = store.getInt(keys::allowDeletePassedLevels, 1);
    temp_allowUseMobileInternet = store.getInt(keys::allowUseMobileInternet, 0);
    temp_countStarsForDeletePassedlevels = store.getInt(keys::countStarsForDeletePassedlevels, 0);
}

void Start_menu::setStateToggles() {
    platform::KeyValueStore& store = platform::defaultStore();
    if (auto* t = tgl_mobileInternet.get()) {
        t->setIsOnWithoutNotify(store.getInt(keys::allowUseMobileInternet, 0) == 1);
    }
    if (auto* t = tgl_deletePassedLevels.get()) {
        t->setIsOnWithoutNotify(store.getInt(keys::allowDeletePassedLevels, 1) == 1);
    }
    setState_DrpSelectModeDeletePassedLevels();
}

void Start_menu::setState_DrpSelectModeDeletePassedLevels() {
    auto* drop = drp_selectModeDeletePassedLevels.get();
    if (!drop) return;
    drop->object()->setActive(onOff(tgl_deletePassedLevels.get()) == 1);
    drop->setValueWithoutNotify(
        platform::defaultStore().getInt(keys::countStarsForDeletePassedlevels, 0));
}

void Start_menu::changeSetMusic() {
    platform::defaultStore().setInt(keys::enable_music, onOff(settingsToggle(0)));
    musicStateChanged().invoke();
}

void Start_menu::changeSetSounds() {
    platform::defaultStore().setInt(keys::enable_sounds, onOff(settingsToggle(1)));
}

void Start_menu::changeMobileInternetToggle(bool on) {
    platform::defaultStore().setInt(keys::allowUseMobileInternet, on ? 1 : 0);
    stopDownloader();
    restartChecker();
    runDownloader();
}

void Start_menu::changeDeletePassedLevelsToggle() {
    platform::defaultStore().setInt(keys::allowDeletePassedLevels,
                                    onOff(tgl_deletePassedLevels.get()));
    setState_DrpSelectModeDeletePassedLevels();
}

void Start_menu::changeDeletePassedLevelsModeDropdown(engine::Dropdown& dropdown) {
    platform::defaultStore().setInt(keys::countStarsForDeletePassedlevels, dropdown.value());
}

void Start_menu::stopDownloader() {
    levelDelivery().stopDownloader();
}

void Start_menu::runDownloader() {
    levelDelivery().runDownloader();
}

void Start_menu::restartChecker() {
    connectivity().restartChecker();
}

void Start_menu::checkAndCloseSettings() {
    platform::KeyValueStore& store = platform::defaultStore();
    if (store.getInt(keys::downloaderFirstShowed, 0) != 0) {
        const bool unchanged =
            temp_allowDeletePassedLevels == onOff(tgl_deletePassedLevels.get()) &&
            temp_allowUseMobileInternet == onOff(tgl_mobileInternet.get()) &&
            temp_countStarsForDeletePassedlevels ==
                store.getInt(keys::countStarsForDeletePassedlevels, 0);
        if (unchanged) {
            closeSettings();
        } else {
            showAskConfirmationToManageLevels();
        }
        return;
    }
    // The very first close: no question, and the downloader starts.
    closeSettings();
    store.setInt(keys::downloaderFirstShowed, 1);
    runDownloader();
}

void Start_menu::closeSettings() {
    if (auto* anim = settingsAnimator()) anim->setBool("showSettings", false);
    closeOpenLists(settings.get());
    if (engine::Object* black = background_black.get()) {
        if (auto* g = black->getComponent<engine::Graphic>())
            g->crossFadeAlpha(0, kDimSeconds, true);
    }
    routines().invoke(
        [self = engine::Ref<Start_menu>(this)] {
            if (auto* m = self.get()) m->disable_background_black();
        },
        kDimSeconds);
}

void Start_menu::disable_background_black() {
    // A panel opened again within the second keeps its dimming.
    if (auto* anim = settingsAnimator(); anim && anim->getBool("showSettings")) return;
    if (engine::Object* black = background_black.get()) black->setActive(false);
}

void Start_menu::btn_closeSettings() {
    closeSettings();
}

void Start_menu::showAskConfirmationToManageLevels() {
    if (auto* o = settingsLevelsManager.get()) o->setActive(false);
    if (auto* o = askConfirmationToManageLevels.get()) o->setActive(true);
}

void Start_menu::closeAskConfirmationToManageLevels() {
    if (auto* o = settingsLevelsManager.get()) o->setActive(true);
    if (auto* o = askConfirmationToManageLevels.get()) o->setActive(false);
}

void Start_menu::btn_YES_ConfirmationToManageLevels() {
    platform::KeyValueStore& store = platform::defaultStore();
    store.setInt(keys::allowUseMobileInternet, onOff(tgl_mobileInternet.get()));
    store.setInt(keys::allowDeletePassedLevels, onOff(tgl_deletePassedLevels.get()));
    closeAskConfirmationToManageLevels();
    closeSettings();
    restartChecker();
    stopDownloader();
    runDownloader();
}

void Start_menu::btn_NO_ConfirmationToManageLevels() {
    closeAskConfirmationToManageLevels();
}

void Start_menu::showSelectLanguage() {
    if (auto* anim = settingsAnimator()) {
        anim->setBool("showSettings", false);
        anim->setBool("selectLanguageShowed", true);
    }
    closeOpenLists(settings.get());
}

void Start_menu::closeSelectLanguage() {
    if (auto* anim = settingsAnimator()) {
        anim->setBool("selectLanguageShowed", false);
        anim->setBool("showSettings", true);
    }
    closeOpenLists(dropdownSelectLanguage.get());
}

void Start_menu::closeOpenLists(engine::Object* panel) {
    if (!panel) return;
    for (auto* d : panel->components().allInChildren<engine::Dropdown>(true)) d->hide();
}

void Start_menu::showConfirmationResetProgress() {
    if (engine::Object* o = resetConfirmation()) o->setActive(true);
}

void Start_menu::resetProgressNO() {
    if (engine::Object* o = resetConfirmation()) o->setActive(false);
}

void Start_menu::resetProgressYES() {
    platform::KeyValueStore& store = platform::defaultStore();
    const std::int32_t music = store.getInt(keys::enable_music, 1);
    const std::int32_t sounds = store.getInt(keys::enable_sounds, 1);
    const std::int32_t hints = store.getInt(keys::countHints, 0);
    store.deleteAll();
    if (engine::Object* o = resetConfirmation()) o->setActive(false);
    store.setInt(levelLockKey(1), 0);
    store.setInt(keys::enable_music, music);
    store.setInt(keys::enable_sounds, sounds);
    store.setInt(keys::countHints, hints);
    reloadLevel();
}

}  // namespace game
