// The settings panel's parts of the start menu: the panel itself, its
// switches, the download options, the language choice and the reset.
#include <cstdint>
#include <string>

#include "game/core/GameContext.h"
#include "game/core/Keys.h"
#include "game/menus/Start_menu.h"
#include "platform/store/Store.h"

namespace game {

namespace {

constexpr float kDimAlpha = 0.5f;
// Both the length of the fade and the delay before closeSettings() has the dimming object switched
// off, so the object stays on until its fade has ended.
constexpr float kDimSeconds = 1.0f;

// A missing toggle counts as off, so callers store or compare 0 for it.
int onOff(const engine::Toggle* t) {
    return t && t->isOn() ? 1 : 0;
}

}  // namespace

void closeOpenLists(engine::Object* panel) {
    if (!panel) return;
    for (auto* d : panel->components().allInChildren<engine::Dropdown>(true)) d->hide();
}

// ---------------------------------------------------------------- MenuSettingsPanel

void MenuSettingsPanel::showSettings() {
    if (auto* anim = menu_.settingsAnimator()) anim->setBool("showSettings", true);
    if (engine::Object* black = menu_.background_black.get()) {
        black->setActive(true);
        if (auto* g = black->getComponent<engine::Graphic>()) {
            // Goes to clear at once, then fades up to half, so the dimming starts from the same
            // point whatever alpha an earlier fade left.
            g->crossFadeAlpha(0, 0, true);
            g->crossFadeAlpha(kDimAlpha, kDimSeconds, true);
        }
    }
    menu_.parts.sound->showStored();
    // Taken at each opening, so checkAndCloseSettings() compares against the options as they stood
    // when the panel appeared.
    menu_.parts.downloads->takeSnapshot();
}

void MenuSettingsPanel::checkAndCloseSettings() {
    platform::KeyValueStore& store = platform::defaultStore();
    if (store.getInt(keys::downloaderFirstShowed, 0) != 0) {
        // Unchanged options close the panel directly. Otherwise it stays open and the question
        // decides.
        if (menu_.parts.downloads->matchesSnapshot()) {
            closeSettings();
        } else {
            menu_.parts.downloads->showAskConfirmationToManageLevels();
        }
        return;
    }
    // The very first close: no question, and the downloader starts.
    closeSettings();
    // From now on the back key takes the comparing branch above.
    store.setInt(keys::downloaderFirstShowed, 1);
    menu_.parts.downloads->runDownloader();
}

void MenuSettingsPanel::closeSettings() {
    if (auto* anim = menu_.settingsAnimator()) anim->setBool("showSettings", false);
    closeOpenLists(menu_.settings.get());
    if (engine::Object* black = menu_.background_black.get()) {
        if (auto* g = black->getComponent<engine::Graphic>())
            g->crossFadeAlpha(0, kDimSeconds, true);
    }
    // Switching the object off right away would cut the fade short. The callback holds a Ref
    // instead of a bare pointer because the menu may be gone a second later.
    routines().invoke(
        [self = engine::Ref<MenuSettingsPanel>(this)] {
            if (auto* panel = self.get()) panel->disable_background_black();
        },
        kDimSeconds);
}

void MenuSettingsPanel::disable_background_black() {
    // A panel opened again within the second keeps its dimming.
    if (auto* anim = menu_.settingsAnimator(); anim && anim->getBool("showSettings")) return;
    if (engine::Object* black = menu_.background_black.get()) black->setActive(false);
}

void MenuSettingsPanel::btn_closeSettings() {
    closeSettings();
}

// ---------------------------------------------------------------- MenuSoundSwitches

void MenuSoundSwitches::showStored() {
    platform::KeyValueStore& store = platform::defaultStore();
    if (auto* music = menu_.settingsToggle(0)) {
        // Music and sounds both default to on; a stored value other than 1 shows as off.
        music->setIsOnWithoutNotify(store.getInt(keys::enable_music, 1) == 1);
    }
    if (auto* sounds = menu_.settingsToggle(1)) {
        sounds->setIsOnWithoutNotify(store.getInt(keys::enable_sounds, 1) == 1);
    }
}

void MenuSoundSwitches::changeSetMusic() {
    // Stored before the event fires, so a listener that reads the setting finds the new value.
    platform::defaultStore().setInt(keys::enable_music, onOff(menu_.settingsToggle(0)));
    Start_menu::musicStateChanged().invoke();
}

void MenuSoundSwitches::changeSetSounds() {
    platform::defaultStore().setInt(keys::enable_sounds, onOff(menu_.settingsToggle(1)));
}

// ---------------------------------------------------------------- MenuDownloadOptions

void MenuDownloadOptions::setStateToggles() {
    platform::KeyValueStore& store = platform::defaultStore();
    if (auto* t = menu_.tgl_mobileInternet.get()) {
        // With nothing stored, mobile data is off and deleting passed levels is on. takeSnapshot()
        // uses the same defaults, so an untouched menu compares as equal.
        t->setIsOnWithoutNotify(store.getInt(keys::allowUseMobileInternet, 0) == 1);
    }
    if (auto* t = menu_.tgl_deletePassedLevels.get()) {
        t->setIsOnWithoutNotify(store.getInt(keys::allowDeletePassedLevels, 1) == 1);
    }
    // Must follow the toggles: the dropdown's visibility is read from the delete toggle just set.
    setState_DrpSelectModeDeletePassedLevels();
}

void MenuDownloadOptions::setState_DrpSelectModeDeletePassedLevels() {
    auto* drop = menu_.drp_selectModeDeletePassedLevels.get();
    if (!drop) return;
    // The choice of which levels to delete is shown only while deleting is on.
    drop->object()->setActive(onOff(menu_.tgl_deletePassedLevels.get()) == 1);
    drop->setValueWithoutNotify(
        platform::defaultStore().getInt(keys::countStarsForDeletePassedlevels, 0));
}

void MenuDownloadOptions::listenToMobileToggle() {
    if (auto* t = menu_.tgl_mobileInternet.get()) {
        // Each call adds another listener, so this belongs once in a menu's life. The Ref turns
        // the handler into a no-op when the part has gone.
        t->onValueChanged.add([self = engine::Ref<MenuDownloadOptions>(this)](bool on) {
            if (auto* options = self.get()) options->changeMobileInternetToggle(on);
        });
    }
}

void MenuDownloadOptions::changeMobileInternetToggle(bool on) {
    // Stored before the restart, so anything that reads the option while starting up gets the new
    // value.
    platform::defaultStore().setInt(keys::allowUseMobileInternet, on ? 1 : 0);
    stopDownloader();
    restartChecker();
    runDownloader();
}

void MenuDownloadOptions::changeDeletePassedLevelsToggle() {
    platform::defaultStore().setInt(keys::allowDeletePassedLevels,
                                    onOff(menu_.tgl_deletePassedLevels.get()));
    // Shows or hides the dropdown to match. The downloader is not restarted here; that waits for
    // the confirmation when the panel closes.
    setState_DrpSelectModeDeletePassedLevels();
}

void MenuDownloadOptions::changeDeletePassedLevelsModeDropdown(engine::Dropdown& dropdown) {
    // The dropdown's position is stored as it is, at the moment of the change. matchesSnapshot()
    // therefore looks for this option in the store and not in the widget.
    platform::defaultStore().setInt(keys::countStarsForDeletePassedlevels, dropdown.value());
}

void MenuDownloadOptions::stopDownloader() {
    levelDelivery().stopDownloader();
}

void MenuDownloadOptions::runDownloader() {
    levelDelivery().runDownloader();
}

void MenuDownloadOptions::restartChecker() {
    connectivity().restartChecker();
}

void MenuDownloadOptions::takeSnapshot() {
    platform::KeyValueStore& store = platform::defaultStore();
    menu_.temp_allowDeletePassedLevels = store.getInt(keys::allowDeletePassedLevels, 1);
    menu_.temp_allowUseMobileInternet = store.getInt(keys::allowUseMobileInternet, 0);
    menu_.temp_countStarsForDeletePassedlevels =
        store.getInt(keys::countStarsForDeletePassedlevels, 0);
}

bool MenuDownloadOptions::matchesSnapshot() const {
    // Compares end states, not the changes between them: a toggle switched off and on again still
    // matches. With a snapshot of 1, 0 and 0, choosing dropdown entry 2 stores 2, the last test
    // fails and the question is shown.
    return menu_.temp_allowDeletePassedLevels == onOff(menu_.tgl_deletePassedLevels.get()) &&
           menu_.temp_allowUseMobileInternet == onOff(menu_.tgl_mobileInternet.get()) &&
           menu_.temp_countStarsForDeletePassedlevels ==
               platform::defaultStore().getInt(keys::countStarsForDeletePassedlevels, 0);
}

void MenuDownloadOptions::showAskConfirmationToManageLevels() {
    // The question takes the place of the level options inside the panel, which itself stays open.
    if (auto* o = menu_.settingsLevelsManager.get()) o->setActive(false);
    if (auto* o = menu_.askConfirmationToManageLevels.get()) o->setActive(true);
}

void MenuDownloadOptions::closeAskConfirmationToManageLevels() {
    if (auto* o = menu_.settingsLevelsManager.get()) o->setActive(true);
    if (auto* o = menu_.askConfirmationToManageLevels.get()) o->setActive(false);
}

void MenuDownloadOptions::btn_YES_ConfirmationToManageLevels() {
    platform::KeyValueStore& store = platform::defaultStore();
    // The dropdown's mode needs no write here, as it was stored when it changed.
    store.setInt(keys::allowUseMobileInternet, onOff(menu_.tgl_mobileInternet.get()));
    store.setInt(keys::allowDeletePassedLevels, onOff(menu_.tgl_deletePassedLevels.get()));
    // Puts the level options back before the panel closes, so the next opening shows them and not
    // the question.
    closeAskConfirmationToManageLevels();
    menu_.parts.settings->closeSettings();
    restartChecker();
    // The running downloader is stopped first, so that it starts afresh under the confirmed
    // options.
    stopDownloader();
    runDownloader();
}

void MenuDownloadOptions::btn_NO_ConfirmationToManageLevels() {
    // The panel stays open with the snapshot untouched, so the next back key compares the options
    // again.
    closeAskConfirmationToManageLevels();
}

// ---------------------------------------------------------------- MenuLanguageChoice

void MenuLanguageChoice::showSelectLanguage() {
    if (auto* anim = menu_.settingsAnimator()) {
        // One flag goes off as the other comes on, which swaps the two views. closeSettings() is
        // not used here, so the dimming behind them stays.
        anim->setBool("showSettings", false);
        anim->setBool("selectLanguageShowed", true);
    }
    closeOpenLists(menu_.settings.get());
}

void MenuLanguageChoice::closeSelectLanguage() {
    if (auto* anim = menu_.settingsAnimator()) {
        anim->setBool("selectLanguageShowed", false);
        // Returns to the panel without showSettings(), so the snapshot from its first opening
        // still applies.
        anim->setBool("showSettings", true);
    }
    closeOpenLists(menu_.dropdownSelectLanguage.get());
}

// ---------------------------------------------------------------- MenuReset

void MenuReset::showConfirmationResetProgress() {
    if (engine::Object* o = menu_.resetConfirmation()) o->setActive(true);
}

void MenuReset::resetProgressNO() {
    if (engine::Object* o = menu_.resetConfirmation()) o->setActive(false);
}

void MenuReset::resetProgressYES() {
    platform::KeyValueStore& store = platform::defaultStore();
    // These three must be read before deleteAll(), which would leave just their defaults: a player
    // with 7 hints would otherwise come out with 0.
    const std::int32_t music = store.getInt(keys::enable_music, 1);
    const std::int32_t sounds = store.getInt(keys::enable_sounds, 1);
    const std::int32_t hints = store.getInt(keys::countHints, 0);
    store.deleteAll();
    if (engine::Object* o = menu_.resetConfirmation()) o->setActive(false);
    // A missing lock key means locked in the level list, so without this line no level could be
    // opened after a reset.
    store.setInt(levelLockKey(1), 0);
    store.setInt(keys::enable_music, music);
    store.setInt(keys::enable_sounds, sounds);
    store.setInt(keys::countHints, hints);
    // Comes last, so the menu loads again from a store that already holds the kept values. The
    // first-close flag was wiped too, so the next close by the back key starts the downloader as
    // on a first run.
    menu_.parts.screens->reloadLevel();
}

}  // namespace game
