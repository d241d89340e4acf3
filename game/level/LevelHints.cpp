/*
 * Spends, displays and refills the stored hint count. A tap reaches showHint, which either puts a
 * shrinking marker on an item found by unmarkedTapArea or, at a count of 0, opens the video offer.
 * The reward callback writes only to the store, and hintStateChecker carries the new count to the
 * text and the button's face. Pausing goes through Level, whose round holds the flag that showHint
 * checks.
 */
#include <string>

#include "game/core/GameContext.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/level/LevelParts.h"
#include "platform/store/Store.h"

// The hint button, the markers it puts on asked-for items, and the offer of a
// rewarded video when no hints are left.
namespace game {
namespace {

constexpr float kMarkerStartScale = 3, kMarkerShrinkPerFrame = 0.03f;

}  // namespace

// Depends on the scene's layout: up two parents from the count text, then the child at index 1.
// Moving the text or reordering its group would select another object.
engine::Object* LevelHints::hintButton() const {
    auto* text = level_.countHints_text.get();
    engine::Object* parent = text ? text->object()->parent() : nullptr;
    engine::Object* group = parent ? parent->parent() : nullptr;
    return group ? group->child(1) : nullptr;
}

engine::Routine LevelHints::hintStateChecker() {
    for (;;) {
        co_await engine::waitSeconds(3);
        const int count = platform::defaultStore().getInt(keys::countHints, 0);
        if (auto* t = level_.countHints_text.get()) t->setText(std::to_string(count));
        // The video face needs both conditions: at a count of 0 with no video ready, the button
        // keeps its plain face.
        if (count == 0 && rewardedVideoReady()) {
            showHintAddBtn();
        } else {
            closeHintAddBtn();
        }
    }
}

bool LevelHints::rewardedVideoReady() const {
    return adverts().rewardedVideoReady();
}

// The tap area of the first asked-for item that has no marker yet.
engine::Object* LevelHints::unmarkedTapArea() const {
    engine::Object* area = level_.objects.area.get();
    // The loop relies on child(i) giving null past the last child; a missing area ends it at once.
    for (int i = 0; area && area->child(i); ++i) {
        engine::Object* child = area->child(i);
        const auto* item = child->getComponent<Item>();
        if (!item || item->lockClick) continue;
        engine::Object* candidate = child->child(0);
        // showHint parents its marker here, so a child means the item has already been hinted.
        if (candidate && candidate->childCount() == 0) return candidate;
    }
    return nullptr;
}

void LevelHints::showHint() {
    platform::KeyValueStore& store = platform::defaultStore();
    const int count = store.getInt(keys::countHints, 0);
    if (count >= 1 && !level_.round.pause) {
        engine::Object* tapArea = unmarkedTapArea();
        // Every asked-for item already carries a marker: nothing is spent.
        if (!tapArea) return;
        // Only now is the hint paid for; the early return above leaves the store untouched.
        store.setInt(keys::countHints, count - 1);
        if (auto* t = level_.countHints_text.get()) t->setText(std::to_string(count - 1));
        engine::Object* marker = engine().instantiate(level_.hint_template, tapArea);
        marker->transform().setLocalRotation(0);
        marker->transform().setLocalScale({1, 1, 1});
        const engine::Vec2 size = engine::rectSize(*tapArea);
        placeLocal(*marker, {0.5f * size.x, 0.5f * size.y, 0});
        routines().start(animHint(engine::Ref<engine::Object>(marker)));
        level_.playSoundByName("use_hint", 1.0f);
        return;
    }
    // Also reached with hints left while paused, where the count test makes it do nothing.
    if (count == 0 && rewardedVideoReady()) clickRewardVideoBkg();
}

// Each frame takes 0.03 off, whatever the frame's length: after 66 steps the scale is about 1.02,
// and the 67th brings it to about 0.99, where the loop stops. A marker destroyed on the way ends
// it early.
engine::Routine LevelHints::animHint(engine::Ref<engine::Object> hint) {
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

void LevelHints::clickRewardVideoBkg() {
    engine::Object* dialog = level_.background_rewardVideo.get();
    // Whether the dialog shows decides the direction, so one method serves both opening and
    // closing, and the pause follows it.
    const bool open = !(dialog && dialog->activeSelf());
    if (dialog) dialog->setActive(open);
    level_.setPause(open);
}

void LevelHints::showVideoRewardAds() {
    clickRewardVideoBkg();
    Adverts& ads = adverts();
    // It may run after this scene has gone: it only sets the stored count.
    ads.setReward([] {
        // Sets the count outright, so a reward does not add to hints still in store.
        platform::defaultStore().setInt(keys::countHints,
                                        Level_Manager::COUNT_ADDED_REWARDED_HINTS);
    });
    ads.showRewardedVideo();
}

void LevelHints::showHintAddBtn() {
    setHintFace(level_.btnHintAdd1, level_.btnHintAdd2, true);
}

void LevelHints::closeHintAddBtn() {
    setHintFace(level_.btnHint1, level_.btnHint2, false);
}

// The hint button's faces, and whether its video badge shows.
void LevelHints::setHintFace(const std::shared_ptr<engine::Sprite>& face,
                             const std::shared_ptr<engine::Sprite>& pressed, bool badge) {
    engine::Object* button = hintButton();
    // Without a button there is no face to change, and the poll simply tries again 3 s later.
    if (!button) return;
    if (auto* image = button->getComponent<engine::Image>()) image->sprite = face;
    if (auto* b = button->getComponent<engine::Button>()) {
        b->normalSprite = face;
        b->highlightedSprite = face;
        b->pressedSprite = pressed;
        b->refreshState();
    }
    // The badge is the button's first child, so that position has to stay reserved for it.
    if (engine::Object* video = button->child(0)) video->setActive(badge);
}

}  // namespace game
