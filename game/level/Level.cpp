/*
 * Sets the order in which a level starts and in which each frame runs, and leaves the work itself
 * to the parts on the same object. addLevel creates Level and then its parts, which reach the
 * shared round, item lists and scene objects through the reference they are given. onStart fills
 * that shared data before the first part uses it. Calls from buttons and items enter through Level
 * and are forwarded, so the callers need not know which part answers.
 */
#include "game/level/Level.h"

#include <string>

#include "engine/input/Input.h"
#include "game/core/GameContext.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/level/LevelParts.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace game {

namespace {

constexpr int kFirstLevelWithInterstitial = 6;

// A missing object is logged and comes back as null, so a scene without it still starts.
engine::Object* findObject(engine::Engine& e, const char* name) {
    engine::Object* o = e.find(name);
    if (!o) platform::log(std::string("level: no object \"") + name + "\" in the scene");
    return o;
}

template <typename T>
engine::Ref<T> findComponent(engine::Engine& e, const char* name) {
    // Only a missing object is logged; an object that lacks the component gives an empty reference
    // silently.
    engine::Object* o = findObject(e, name);
    return engine::Ref<T>(o ? o->getComponent<T>() : nullptr);
}

}  // namespace

// Any of these references can be empty afterwards, so code that uses them has to check get()
// first.
LevelObjects LevelObjects::find(engine::Engine& e) {
    namespace names = level_objects;
    LevelObjects o;
    o.head = findComponent<engine::Image>(e, names::picture);
    o.area = engine::Ref<engine::Object>(findObject(e, names::playArea));
    o.panel = engine::Ref<engine::Object>(findObject(e, names::panel));
    o.message = engine::Ref<engine::Object>(findObject(e, names::message));
    o.fade = findComponent<engine::Image>(e, names::fade);
    o.sparks = engine::Ref<engine::Object>(findObject(e, names::titleSparks));
    o.title = engine::Ref<engine::Object>(findObject(e, names::title));
    o.timer = engine::Ref<engine::Object>(findObject(e, names::timer));
    o.pauseButton = engine::Ref<engine::Object>(findObject(e, names::pauseButton));
    return o;
}

void showFadedIn(engine::Object* overlay, float alpha, float seconds) {
    if (!overlay) return;
    overlay->setActive(true);
    if (auto* image = overlay->getComponent<engine::Image>()) {
        // The instant fade to 0 sets the starting point. Without it, an overlay shown before would
        // start from the alpha it was left with.
        image->crossFadeAlpha(0, 0, false);
        image->crossFadeAlpha(alpha, seconds, false);
    }
}

void setInteractable(const std::vector<engine::Ref<engine::Button>>& buttons, bool on) {
    for (const auto& b : buttons) {
        if (auto* button = b.get()) button->setInteractable(on);
    }
}

// Level comes first because each part takes a reference to it. All of parts has to be filled
// before the first start or frame step, since those steps use the references without a check.
Level* addLevel(engine::Object& manager) {
    auto* level = manager.addComponent<Level>();
    Level::Parts& p = level->parts;
    p.builder = engine::Ref<LevelBuilder>(manager.addComponent<LevelBuilder>(*level));
    p.title = engine::Ref<LevelTitle>(manager.addComponent<LevelTitle>(*level));
    p.sound = engine::Ref<LevelSound>(manager.addComponent<LevelSound>(*level));
    p.zoom = engine::Ref<LevelZoom>(manager.addComponent<LevelZoom>(*level));
    p.countdown = engine::Ref<LevelCountdown>(manager.addComponent<LevelCountdown>(*level));
    p.pause = engine::Ref<LevelPause>(manager.addComponent<LevelPause>(*level));
    p.hints = engine::Ref<LevelHints>(manager.addComponent<LevelHints>(*level));
    p.finds = engine::Ref<LevelFinds>(manager.addComponent<LevelFinds>(*level));
    p.victory = engine::Ref<LevelVictory>(manager.addComponent<LevelVictory>(*level));
    p.exit = engine::Ref<LevelExit>(manager.addComponent<LevelExit>(*level));
    return level;
}

// ---------------------------------------------------------------- start and frame

void Level::onStart() {
    engine::Engine& e = engine();
    e.loop().setTargetFrameRate(60);

    fader = engine::Ref<ScreenFader>(object()->getComponent<ScreenFader>());

    const int index = Level_Manager::getIndex();
    if (index >= kFirstLevelWithInterstitial) adverts().showInterstitial();

    // The menu music player survives from the menus; a level opened directly
    // has none.
    if (engine::Object* intro = e.find(level_objects::menuMusic)) {
        for (auto* source : intro->components().allInChildren<engine::AudioSource>())
            source->stop();
    }

    // The member's initializer ran when the component was created; building the round again takes
    // the timer value that holds at the start of the scene.
    round = LevelRound(Level_Manager::getTimer());
    // Has to come before loadlevel, which reads the picture, play area and panel from objects.
    objects = LevelObjects::find(e);
    if (auto* t = countHints_text.get()) {
        t->setText(std::to_string(platform::defaultStore().getInt(keys::countHints, 0)));
    }
    parts.hints->routines().start(parts.hints->hintStateChecker());
    // Fills the item lists and settles whether the level is playable. The title routine started
    // next relies on both when it ends, so the loading comes first.
    loadlevel(index);
    parts.title->routines().start(parts.title->fade_app_name());
    playMusic();
}

void Level::onUpdate() {
    // The back key comes first, so whatever it changes in the round is in force before this
    // frame's tick.
    if (auto* input = engine::Input::of(engine()); input && input->backPressed()) backKey();
    parts.zoom->zoomStep();
    round.tick(engine().clock().deltaTime());
    // Follows the tick, so the countdown works with the seconds left after this frame, not those
    // of the frame before.
    parts.countdown->setTimer();
    // Comes last, so the music follows the pause state that the steps above have left.
    parts.sound->followPause();
}

// ---------------------------------------------------------------- the surface

void Level::loadlevel(int index) {
    // This call and the ones below go through references that addLevel fills; on a Level added
    // without it they would be empty.
    parts.builder->loadlevel(index);
}
void Level::initializeItems() {
    // LevelTitle calls this for the first batch, once the title has faded.
    parts.builder->initializeItems();
}
void Level::playMusic() {
    parts.sound->playMusic();
}
void Level::playSoundByName(const std::string& name, float volume) {
    parts.sound->playSoundByName(name, volume);
}
void Level::destroyItems(engine::Object* item) {
    // Item's erase routine calls this with its own object, at which point the item is already
    // locked.
    parts.finds->destroyItems(item);
}
void Level::showBackgroundWin() {
    parts.victory->showBackgroundWin();
}
void Level::loadNextLevel() {
    parts.exit->loadNextLevel();
}
void Level::rating_yes() {
    parts.exit->rating_yes();
}
void Level::rating_no() {
    parts.exit->rating_no();
}
void Level::showHint() {
    parts.hints->showHint();
}
void Level::clickRewardVideoBkg() {
    parts.hints->clickRewardVideoBkg();
}
void Level::showVideoRewardAds() {
    parts.hints->showVideoRewardAds();
}
void Level::missClick() {
    parts.countdown->missClick();
}
void Level::buttonPause() {
    parts.pause->buttonPause();
}
void Level::setPause(bool status) {
    parts.pause->setPause(status);
}
void Level::button_back() {
    parts.pause->button_back();
}
void Level::button_exit_no() {
    parts.pause->button_exit_no();
}
void Level::button_exit_yes() {
    // Answering yes leaves the scene, so it belongs to the exit part, while opening and closing
    // the dialog belong to the pause part.
    parts.exit->button_exit_yes();
}
void Level::btnReloadLevel() {
    parts.exit->btnReloadLevel();
}
void Level::backKey() {
    parts.pause->backKey();
}
engine::Object* Level::hintButton() const {
    return parts.hints->hintButton();
}

}  // namespace game
