/*
 * Moves the running level between play, its dialogs and the scene that follows. The exit question
 * and the video offer pause and resume through setPause, which also closes both when play resumes.
 * Hints are a count in the key-value store: showHint spends one, the reward callback refills it,
 * and hintStateChecker polls it to refresh the button. Exit and replay fade before they load a
 * scene. A won level leaves through loadNextLevel, which may stop once at the rating request and
 * is called again by either answer; leaving_ keeps a second departure from starting.
 */
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/core/GameContext.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/level/LevelParts.h"
#include "platform/device/DefaultDevice.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"

// The level's controls: pause, exit, replay, hints and the rewarded-video
// offer, and leaving a won level.
namespace game {
namespace {

// Seconds of one full fade of the screen fader.
constexpr double kFadeSeconds = 1;
constexpr float kMarkerStartScale = 3, kMarkerShrinkPerFrame = 0.03f;

}  // namespace

// ---------------------------------------------------------------- pause

void Level::buttonPause() {
    setPause(!pause);
}

// Keeps the animator, the pause flag and the button's face in step, so a change of pause belongs
// here rather than in a direct write to the flag: backKey reads both the flag and the animator's
// "isPause".
void Level::setPause(bool status) {
    if (auto* animator = pauseAnimation.get()) animator->setBool("isPause", status);
    pause = status;
    if (engine::Object* o = scene_.pauseButton.get()) {
        const auto& face = status ? btnPlay1 : btnPause1;
        if (auto* image = o->getComponent<engine::Image>()) image->sprite = face;
        if (auto* b = o->getComponent<engine::Button>()) {
            // The face is the image's own sprite; every state but pressed
            // is left empty and so shows it.
            b->normalSprite = face;
            b->highlightedSprite = nullptr;
            b->selectedSprite = nullptr;
            b->disabledSprite = nullptr;
            b->pressedSprite = status ? btnPlay2 : btnPause2;
            b->refreshState();
        }
    }
    // Resuming by any route, the pause button included, must not leave a question standing over
    // running play. Entering the pause leaves the dialogs alone, so button_back can show its
    // question first and pause afterwards.
    if (!status) {
        if (auto* o = background_exit.get()) o->setActive(false);
        if (auto* o = background_rewardVideo.get()) o->setActive(false);
    }
}

void Level::button_back() {
    if (auto* o = background_exit.get()) o->setActive(true);
    setPause(true);
}

void Level::button_exit_no() {
    if (auto* o = background_exit.get()) o->setActive(false);
    setPause(false);
}

// The pause is not lifted here, so a level paused by button_back stays paused while the screen
// fades.
void Level::button_exit_yes() {
    if (auto* o = background_exit.get()) o->setActive(false);
    fadeOutThen(&Level::exitLevel);
}

void Level::btnReloadLevel() {
    fadeOutThen(&Level::reloadLevel);
}

// Takes the follow-up as a member function pointer, so exit and replay share one fade. Without a
// fader the delay still runs and the scene still changes.
void Level::fadeOutThen(void (Level::*then)()) {
    if (auto* f = fader.get()) f->fadeState = FadeState::In;
    // No caller waits for black: one full fade lasts one second.
    invoke([this, then] { (this->*then)(); }, kFadeSeconds);
}

void Level::reloadLevel() {
    engine().loadScene("level");
}

void Level::exitLevel() {
    engine().loadScene("select_level");
}

void Level::disableBackgroundBlack() {
    if (auto* o = background_black.get()) o->setActive(false);
}

// The order of the tests matters. The rating request opens while the victory overlay may still be
// showing, so it has to be tested before the branch for a finished level, which would swallow the
// key.
void Level::backKey() {
    auto shown = [](const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); };
    if (shown(bkgRating)) {
        rating_no();
    } else if (shown(background_rewardVideo)) {
        clickRewardVideoBkg();
    } else if (shown(background_exit)) {
        button_exit_no();
    } else if (gameover || leaving_ || shown(background_win) || shown(background_lose) ||
               shown(background_game_completed)) {
        // The level is over: its overlay's buttons lead on.
    } else if (auto* anim = pauseAnimation.get(); anim && anim->getBool("isPause")) {
        // Reached when the pause has no dialog of its own, as after buttonPause.
        setPause(false);
    } else if (!pause) {
        // This opens the exit question and pauses; a second press then finds background_exit shown
        // and resumes through button_exit_no.
        button_back();
    }
}

// ---------------------------------------------------------------- hints

engine::Object* Level::hintButton() const {
    // Climbs two parents from the count text and takes the second child, so the nesting and child
    // order in the scene matter. Any missing link gives null, and setHintFace then changes
    // nothing.
    auto* text = countHints_text.get();
    engine::Object* parent = text ? text->object()->parent() : nullptr;
    engine::Object* group = parent ? parent->parent() : nullptr;
    return group ? group->child(1) : nullptr;
}

// Polling picks up a reward, whose callback writes only to the store. The first refresh comes
// after 3 s, and a new count can take that long to appear.
engine::Routine Level::hintStateChecker() {
    for (;;) {
        co_await engine::waitSeconds(3);
        const int count = platform::defaultStore().getInt(keys::countHints, 0);
        if (auto* t = countHints_text.get()) t->setText(std::to_string(count));
        if (count == 0 && rewardedVideoReady()) {
            showHintAddBtn();
        } else {
            closeHintAddBtn();
        }
    }
}

bool Level::rewardedVideoReady() const {
    return adverts().rewardedVideoReady();
}

void Level::showHint() {
    platform::KeyValueStore& store = platform::defaultStore();
    const int count = store.getInt(keys::countHints, 0);
    // With hints left but the game paused, neither this branch nor the offer at the end applies,
    // and the tap does nothing.
    if (count >= 1 && !pause) {
        engine::Object* area = scene_.area.get();
        engine::Object* tapArea = nullptr;
        for (int i = 0; area && area->child(i); ++i) {
            engine::Object* child = area->child(i);
            const auto* item = child->getComponent<Item>();
            // Items with lockClick set are passed over; a marker is only put on one that can be
            // tapped.
            if (!item || item->lockClick) continue;
            engine::Object* candidate = child->child(0);
            // The marker becomes a child of the tap area, so an area with no children has not been
            // hinted yet.
            if (candidate && candidate->childCount() == 0) {
                tapArea = candidate;
                break;
            }
        }
        // Every asked-for item already carries a marker: nothing is spent.
        if (!tapArea) return;
        // Spent only after a target is found: a count of 3 becomes 2 here, and the text is updated
        // at once instead of at the next poll.
        store.setInt(keys::countHints, count - 1);
        if (auto* t = countHints_text.get()) t->setText(std::to_string(count - 1));
        engine::Object* marker = engine().instantiate(hint_template, tapArea);
        marker->transform().setLocalRotation(0);
        marker->transform().setLocalScale({1, 1, 1});
        const engine::Vec2 size = engine::rectSize(*tapArea);
        // Half the area's width and height: an 80 by 60 area puts the marker at (40, 30).
        placeLocal(*marker, {0.5f * size.x, 0.5f * size.y, 0});
        startRoutine(animHint(engine::Ref<engine::Object>(marker)));
        playSoundByName("use_hint", 1.0f);
        return;
    }
    if (count == 0 && rewardedVideoReady()) clickRewardVideoBkg();
}

// Shrinks by a fixed step per frame, so the duration follows the frame rate: from 3 in steps of
// 0.03 it takes 67 frames and ends near 0.99. The Ref is read again each frame because the marker
// may be destroyed meanwhile, which ends the routine.
engine::Routine Level::animHint(engine::Ref<engine::Object> hint) {
    float scale = kMarkerStartScale;
    if (engine::Object* o = hint.get()) o->transform().setLocalScale({scale, scale, scale});
    // Shown at three times its size first; the shrinking starts next frame.
    for (;;) {
        co_await engine::nextFrame();
        engine::Object* o = hint.get();
        if (!o || !(o->transform().localScale().x > 1)) break;
        scale -= kMarkerShrinkPerFrame;
        o->transform().setLocalScale({scale, scale, scale});
    }
}

// A toggle: the same call opens the offer with a pause and closes it with a resume.
void Level::clickRewardVideoBkg() {
    engine::Object* dialog = background_rewardVideo.get();
    const bool open = !(dialog && dialog->activeSelf());
    if (dialog) dialog->setActive(open);
    setPause(open);
}

// Closes the open offer first, which resumes play, and registers the reward before the video is
// shown.
void Level::showVideoRewardAds() {
    clickRewardVideoBkg();
    Adverts& ads = adverts();
    // It may run after this scene has gone: it only sets the stored count.
    ads.setReward([] {
        // Replaces the count instead of adding to it; the offer is made at a count of 0.
        platform::defaultStore().setInt(keys::countHints,
                                        Level_Manager::COUNT_ADDED_REWARDED_HINTS);
    });
    ads.showRewardedVideo();
}

void Level::showHintAddBtn() {
    setHintFace(btnHintAdd1, btnHintAdd2, true);
}

void Level::closeHintAddBtn() {
    setHintFace(btnHint1, btnHint2, false);
}

void Level::setHintFace(const std::shared_ptr<engine::Sprite>& face,
                        const std::shared_ptr<engine::Sprite>& pressed, bool badge) {
    engine::Object* button = hintButton();
    if (!button) return;
    if (auto* image = button->getComponent<engine::Image>()) image->sprite = face;
    if (auto* b = button->getComponent<engine::Button>()) {
        // The button gets the same face as the image, so refreshState does not bring back the old
        // one.
        b->normalSprite = face;
        b->highlightedSprite = face;
        b->pressedSprite = pressed;
        b->refreshState();
    }
    if (engine::Object* video = button->child(0)) video->setActive(badge);
}

// ---------------------------------------------------------------- leaving a won level

void Level::loadNextLevel() {
    platform::KeyValueStore& store = platform::defaultStore();
    // A missing lock entry reads as 1, which counts as locked. The request therefore appears only
    // when level 8's entry is 0 and the request has not been shown before.
    if (store.getInt(levelLockKey(8), 1) != 0 || store.getInt(keys::rating_showed, 0) != 0) {
        if (leaving_) return;
        leaving_ = true;
        startRoutine(loadNextLevel_Cor());
        return;
    }
    if (auto* o = bkgRating.get()) o->setActive(true);
    // Stored as soon as the request shows, so the call from rating_yes or rating_no takes the
    // branch above and leaves the level.
    store.setInt(keys::rating_showed, 1);
}

void Level::rating_yes() {
    if (auto* o = bkgRating.get()) o->setActive(false);
    const std::string link = "market://details?id=" + platform::currentSettings().storeAppId;
    // A failure is only logged; the player still goes on to the next level.
    if (!platform::defaultDevice().openUrl(link)) {
        platform::log("rating: the store page could not be opened");
    }
    loadNextLevel();
}

void Level::rating_no() {
    if (auto* o = bkgRating.get()) o->setActive(false);
    loadNextLevel();
}

engine::Routine Level::loadNextLevel_Cor() {
    // Tested before the fade, because the completion overlay stays in this scene and must not be
    // covered in black.
    if (!Level_Manager::hasNextLevel()) {
        // The completion overlay takes the victory panel's place.
        if (auto* o = background_win.get()) o->setActive(false);
        if (auto* o = background_game_completed.get()) o->setActive(true);
        leaving_ = false;  // the completion overlay stays; its buttons still work
        co_return;
    }
    if (auto* f = fader.get()) f->fadeState = FadeState::In;
    co_await engine::waitSeconds(kFadeSeconds);
    // Read after the wait: at index 7, next is 8. If level 8 exists it is loaded, otherwise 8
    // becomes the current index and the selection opens.
    const int next = Level_Manager::getIndex() + 1;
    if (Level_Manager::checkLevelExist(next)) {
        Level_Manager::loadNextLevel();
    } else {
        // The level selection shows the missing level as the current one.
        Level_Manager::setIndex(next);
        engine().loadScene("select_level");
    }
}

void Level::loadStartMenu() {
    engine().loadScene("start_menu");
}

void Level::showOurApps() {
    // Set before the load so that the flag is already there when the start menu comes up.
    Level_Manager::showOurApps = true;
    engine().loadScene("start_menu");
}

}  // namespace game
