#include <string>

#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/level/Level.h"
#include "game/level/LevelParts.h"
#include "platform/device/DefaultDevice.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"

// Leaving the level: to the level selection, a replay, the next level (after
// the one-time rating request), or the start menu.
namespace game {
namespace {

// Seconds of one full fade of the screen fader.
constexpr double kFadeSeconds = 1;

}  // namespace

void LevelExit::button_exit_yes() {
    if (auto* o = level_.background_exit.get()) o->setActive(false);
    fadeOutThen(&LevelExit::exitLevel);
}

void LevelExit::btnReloadLevel() {
    fadeOutThen(&LevelExit::reloadLevel);
}

void LevelExit::fadeOutThen(void (LevelExit::*then)()) {
    if (auto* f = level_.fader.get()) f->fadeState = FadeState::In;
    // No caller waits for black: one full fade lasts one second.
    routines().invoke([this, then] { (this->*then)(); }, kFadeSeconds);
}

void LevelExit::reloadLevel() {
    engine().scenes().loadScene("level");
}

void LevelExit::exitLevel() {
    engine().scenes().loadScene("select_level");
}

void LevelExit::disableBackgroundBlack() {
    if (auto* o = level_.background_black.get()) o->setActive(false);
}

void LevelExit::loadNextLevel() {
    platform::KeyValueStore& store = platform::defaultStore();
    if (store.getInt(levelLockKey(8), 1) != 0 || store.getInt(keys::rating_showed, 0) != 0) {
        if (leaving_) return;
        leaving_ = true;
        routines().start(loadNextLevel_Cor());
        return;
    }
    if (auto* o = level_.bkgRating.get()) o->setActive(true);
    store.setInt(keys::rating_showed, 1);
}

void LevelExit::rating_yes() {
    if (auto* o = level_.bkgRating.get()) o->setActive(false);
    const std::string link = "market://details?id=" + platform::currentSettings().storeAppId;
    if (!platform::defaultDevice().openUrl(link)) {
        platform::log("rating: the store page could not be opened");
    }
    loadNextLevel();
}

void LevelExit::rating_no() {
    if (auto* o = level_.bkgRating.get()) o->setActive(false);
    loadNextLevel();
}

engine::Routine LevelExit::loadNextLevel_Cor() {
    if (!Level_Manager::hasNextLevel()) {
        // The completion overlay takes the victory panel's place.
        if (auto* o = level_.background_win.get()) o->setActive(false);
        if (auto* o = level_.background_game_completed.get()) o->setActive(true);
        leaving_ = false;  // the completion overlay stays; its buttons still work
        co_return;
    }
    if (auto* f = level_.fader.get()) f->fadeState = FadeState::In;
    co_await engine::waitSeconds(kFadeSeconds);
    const int next = Level_Manager::getIndex() + 1;
    if (Level_Manager::checkLevelExist(next)) {
        Level_Manager::loadNextLevel();
    } else {
        // The level selection shows the missing level as the current one.
        Level_Manager::setIndex(next);
        engine().scenes().loadScene("select_level");
    }
}

void LevelExit::loadStartMenu() {
    engine().scenes().loadScene("start_menu");
}

void LevelExit::showOurApps() {
    Level_Manager::showOurApps = true;
    engine().scenes().loadScene("start_menu");
}

}  // namespace game
