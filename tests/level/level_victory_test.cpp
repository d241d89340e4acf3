// Winning a level and leaving it, and the hints: the victory overlay, the
// stars and their shake, the hint grant, the rating request, the next-level
// routine, the hint marker and the rewarded-video offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/level/CameraShake.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/presentation/ScreenFader.h"
#include "platform/device/DefaultDevice.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "tests/support/fake_adverts.h"
#include "tests/support/level_fixture.h"
#include "tests/support/net_FakeDevice.h"

using game::Item;
using game::Level;
using game::Level_Manager;
using leveltest::askedItems;
using leveltest::LevelWorld;
using leveltest::playing;
using leveltest::shown;

namespace {

// Always draws `value`, held within the asked range.
class FixedRandom final : public platform::Random {
  public:
    // Tests hand this to a level or a shake through their random pointer, which makes the result
    // of a draw part of the test case.
    explicit FixedRandom(int v) : value(v) {}
    // std::clamp requires its lower bound not to exceed the upper one. Taking the larger of lo and
    // hi keeps that true for an inverted range, which then gives lo.
    int range(int lo, int hi) override { return std::clamp(value, lo, std::max(lo, hi)); }
    float value01() override { return 0.25f; }
    int value;
};

// Finds asked items until twelve are found, with `left` seconds on the
// clock at the last find.
void win(LevelWorld& w, float left = 100) {
    // Stops one short, so the clock can be set before the find that decides the win. Set after
    // that find, it would be too late for the time and the stars.
    leveltest::findUntil(w, 11);
    w.level->round.timer = left;
    auto asked = askedItems(w.engine);
    ASSERT_FALSE(asked.empty());
    asked.front()->destroy();
    // No frame runs between the last destroy() and this check, so the find must be counted inside
    // the call. Callers rely on that and look at the overlay straight after win().
    ASSERT_EQ(w.level->round.destroyed_count, 12);
}

// A missing object or a missing text gives a marker string, so the comparison fails with a
// readable message instead of following a null pointer.
std::string textOf(engine::Object* o) {
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no text>";
}

bool endsWith(const std::string& s, const std::string& end) {
    // The length is compared first because the sizes are unsigned: for a shorter s the subtraction
    // would wrap round to a huge position.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// ---------------------------------------------------------------- the overlay

TEST(LevelVictory, TheOverlayShowsTimesAndStarsAndAFirstThreeStarWinMayGrantAHint) {
    // The time used is 135 minus what is left, shown with a part of a second counted as a whole
    // one: 85.8 left is 49.2 used and reads 00:50, 58.5 left is 76.5 used and reads 01:17. In
    // these rows 49.2 s earns three stars, 65 two, 76.5 one and 125 none.
    const struct {
        const char* what;
        std::optional<int> best;  // stored before this win
        float left;
        int draw;
        const char* time;
        const char* bestShown;
        int stars;
        int hintsAfter;  // from 0
    } cases[] = {
        {"first win, draw 0", std::nullopt, 85.8f, 0, "00:50", "--:--", 3, 1},
        {"first win, draw 1", std::nullopt, 85.8f, 1, "00:50", "--:--", 3, 0},
        {"first win, draw 3", std::nullopt, 85.8f, 3, "00:50", "--:--", 3, 0},
        {"second win, draw 0", 60, 85.8f, 0, "00:50", "01:00", 3, 0},
        {"two stars, draw 0", std::nullopt, 70.0f, 0, "01:05", "--:--", 2, 0},
        {"76.5 s used", std::nullopt, 58.5f, 0, "01:17", "--:--", 1, 0},
        {"no star", 90, 10.0f, 0, "02:05", "01:30", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        // With no stored score the key stays absent, which is what makes the win a first one and
        // the best time read --:--. It has to be written before the win, which compares against
        // it.
        if (c.best) w.store.setInt(game::levelScoreKey(3), *c.best);
        Level& level = playing(w, 12, 3);
        FixedRandom draws(c.draw);
        level.random = &draws;
        win(w, c.left);

        engine::Object* overlay = w.engine.find("background_win");
        ASSERT_TRUE(overlay && overlay->activeInHierarchy());
        EXPECT_TRUE(shown(w.engine, "background_black"));
        // Only the end of the text is compared, from the line break on, so the label in front of
        // it may change with the language.
        EXPECT_TRUE(endsWith(textOf(overlay->child(3)), std::string(" \n") + c.time))
            << textOf(overlay->child(3));
        EXPECT_TRUE(endsWith(textOf(overlay->child(4)), std::string(" \n") + c.bestShown))
            << textOf(overlay->child(4));
        for (int k = 0; k < 3; ++k) {
            // The stars are children 5 to 7 and are filled from the left: with two stars, children
            // 5 and 6 are active and 7 is not.
            EXPECT_EQ(overlay->child(5 + k)->activeSelf(), k < c.stars) << "star " << k + 1;
        }
        // The grant needs three things together: no earlier score, three stars and a draw of 0.
        // Each of the rows with three stars and no hint breaks one of them.
        EXPECT_EQ(w.store.getInt(game::keys::countHints, 0), c.hintsAfter);

        // Everything with an image fades in over one second.
        auto* ribbon = overlay->child(1)->getComponent<engine::Image>();
        EXPECT_LT(ribbon->fadeAlpha(), 0.1f);
        w.engine.loop().runSeconds(1.1);
        EXPECT_NEAR(ribbon->fadeAlpha(), 1, 1e-3);
    }
}

// Time is read from the engine's clock, frame by frame, so the limits are given in frames of 1/60
// s and do not depend on the speed of the machine.
TEST(LevelVictory, TheStarsLandAwayFromEachOtherAndEachShakesTheOverlay) {
    LevelWorld w;
    Level& level = playing(w);
    FixedRandom draws(2);
    level.random = &draws;
    const double start = w.engine.clock().time();
    // With 120 s left only 15 are used, which is well inside three stars, so three landings are
    // due.
    win(w, 120);
    engine::Object* overlay = w.engine.find("background_win");
    auto* shake = overlay->getComponent<game::CameraShake>();
    ASSERT_TRUE(shake);
    // The shake draws from a source of its own, apart from the level's, so it has to be replaced
    // as well for the movement to be repeatable.
    shake->random = &draws;

    std::vector<double> landings;
    double shaking = 0;  // seconds away from the rest position
    float before = 0;
    while (w.engine.clock().time() - start < 3.5) {
        w.engine.loop().runFrame();
        // The duration runs down from frame to frame and jumps up when a star lands. A rise of
        // more than 0.1 therefore marks a landing, and comparing with the previous frame counts it
        // once.
        if (shake->shakeDuration > before + 0.1f)
            landings.push_back(w.engine.clock().time() - start);
        before = shake->shakeDuration;
        if (overlay->transform().localPosition() != shake->restPosition()) {
            // Adds up the frames in which the overlay is off its rest position. Three shakes of
            // 0.2 s should come to 0.6 s.
            shaking += w.engine.clock().deltaTime();
        }
    }
    ASSERT_EQ(landings.size(), 3u);
    const double frame = 1.0 / 60;
    EXPECT_NEAR(landings[0], 1.0, 3 * frame);
    // Landings fall at about 1.0, 1.6 and 2.2 s. The last shake is over by 2.4, so the 3.5 s loop
    // sees all of them and the overlay has come to rest for the check below.
    EXPECT_NEAR(landings[1] - landings[0], 0.6, 2 * frame);
    EXPECT_NEAR(landings[2] - landings[1], 0.6, 2 * frame);
    EXPECT_NEAR(shaking, 3 * 0.2, 4 * frame);
    EXPECT_EQ(overlay->transform().localPosition(), shake->restPosition());
    for (int k = 5; k <= 7; ++k) {
        EXPECT_NEAR(overlay->child(k)->transform().localScale().x, 1, 1e-3);
    }
}

// ---------------------------------------------------------------- leaving

TEST(LevelNext, TheNextLevelTheLevelSelectionOrTheCompletionOverlay) {
    enum class Then { NextLevel, Selection, Completed };
    // What follows a win depends on the index and on whether the next level can be read. Level 30
    // without a successor goes to the selection but still moves the index to 31; 120 is the last
    // level and keeps its index.
    const struct {
        int index;
        bool nextPresent;
        Then then;
        int indexAfter;
    } cases[] = {
        {5, true, Then::NextLevel, 6},
        {30, false, Then::Selection, 31},
        {120, false, Then::Completed, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        LevelWorld w;
        if (c.nextPresent) {
            ASSERT_TRUE(leveltest::writeFixtureLevel(c.index + 1,
                                                     leveltest::fixtureDescription(12, false, "")));
        }
        Level& level = playing(w, 12, c.index);
        win(w);
        // The scene change destroys the level, and a plain reference would not tell. The Ref turns
        // empty when its target goes, which lets the test see the moment of the change.
        engine::Ref<Level> old(&level);
        level.loadNextLevel();
        if (c.then == Then::Completed) {
            EXPECT_TRUE(shown(w.engine, "background_game_completed"));
            EXPECT_FALSE(shown(w.engine, "background_win"));  // replaced, not stacked
            EXPECT_NE(level.fader->fadeState, game::FadeState::In);
        } else {
            EXPECT_EQ(level.fader->fadeState, game::FadeState::In);
            // After 0.9 s the fade still covers the old scene: the level is alive and the index
            // has not moved. The further 0.3 s below take it past the end, so the change happens
            // between 0.9 and 1.2 s.
            w.engine.loop().runSeconds(0.9);
            EXPECT_TRUE(old);
            EXPECT_EQ(Level_Manager::getIndex(), c.index);
        }
        level.loadNextLevel();  // a second tap starts nothing more
        w.engine.loop().runSeconds(0.3);
        // A second tap that was not ignored could advance the index twice, for example from 5 to
        // 7.
        EXPECT_EQ(Level_Manager::getIndex(), c.indexAfter);
        EXPECT_EQ(w.harness.logged("scene not found: select_level"), c.then == Then::Selection);
        if (c.then == Then::NextLevel) {
            EXPECT_FALSE(old);
            ASSERT_TRUE(w.engine.findByType<Level>());
        } else {
            EXPECT_EQ(w.engine.findByType<Level>(), old.get());
        }
    }
}

// The request interrupts the way to the next level, so each answer has to resume it, including a
// yes for which the store page does not open.
TEST(LevelNext, TheRatingRequestComesOnceAfterLevelSevenAndEitherAnswerGoesOn) {
    const struct {
        const char* answer;
        bool yes;
        bool deviceOpens;
    } cases[] = {{"yes", true, true}, {"yes, no store", true, false}, {"no", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        LevelWorld w;
        nettest::FakeDevice device;
        device.opens = c.deviceOpens;
        // Declared after the device it points to, so it is destroyed first and the services do not
        // refer to a device that has gone.
        platform::ServiceScope services({.device = &device});
        ASSERT_TRUE(leveltest::writeFixtureLevel(8, leveltest::fixtureDescription(12, false, "")));
        Level& level = playing(w, 12, 7);
        win(w);
        // Winning level 7 unlocks level 8 by storing 0. The fallback of 1 makes a key that was not
        // written fail here.
        ASSERT_EQ(w.store.getInt(game::levelLockKey(8), 1), 0);

        level.loadNextLevel();
        EXPECT_TRUE(shown(w.engine, "bkgRating"));
        // The flag is stored when the request appears, before any answer, so leaving the game at
        // this point does not bring the request back.
        EXPECT_EQ(w.store.getInt(game::keys::rating_showed, 0), 1);
        EXPECT_NE(level.fader->fadeState, game::FadeState::In);

        if (c.yes) {
            level.rating_yes();
        } else {
            level.rating_no();
        }
        EXPECT_FALSE(shown(w.engine, "bkgRating"));
        EXPECT_EQ(level.fader->fadeState, game::FadeState::In);
        const std::string link = "market://details?id=" + platform::currentSettings().storeAppId;
        // The fake records an address only when it agrees to open it, so the list stays empty both
        // for a no and for a device without a store.
        EXPECT_EQ(device.opened, (c.yes && c.deviceOpens ? std::vector<std::string>{link}
                                                         : std::vector<std::string>{}));
        EXPECT_EQ(w.harness.logged("store page could not be opened"), c.yes && !c.deviceOpens);
        w.engine.loop().runSeconds(1.2);
        EXPECT_EQ(Level_Manager::getIndex(), 8);
        Level* next = w.engine.findByType<Level>();
        ASSERT_TRUE(next);
        ASSERT_NE(next, &level);

        // Winning level 8 goes straight to the fade: the request was shown.
        w.level = next;
        // The helpers reach the level through w.level, so that pointer must already name the new
        // Level; the old one was destroyed with its scene.
        w.runUntilPlaying();
        win(w);
        next->loadNextLevel();
        EXPECT_FALSE(shown(w.engine, "bkgRating"));
        EXPECT_EQ(next->fader->fadeState, game::FadeState::In);
    }
}

// ---------------------------------------------------------------- hints

std::vector<engine::Object*> markers(engine::Engine& e) {
    // A marker is the first child of the tap area, which in turn is the first child of the item.
    // An area without children therefore belongs to an unmarked item.
    std::vector<engine::Object*> out;
    for (auto* i : e.findAllByType<Item>()) {
        engine::Object* area = i->object()->child(0);
        if (area && area->child(0)) out.push_back(area->child(0));
    }
    return out;
}

// One batch has four asked items and the player has five hints, so the test can run out of items
// to mark while a hint is still left.
TEST(LevelHint, EachUseMarksAnotherAskedItemUntilAllAreMarked) {
    LevelWorld w;
    w.store.setInt(game::keys::countHints, 5);
    Level& level = playing(w);
    const auto asked = askedItems(w.engine);
    ASSERT_EQ(asked.size(), 4u);

    std::vector<engine::Object*> marked;
    for (int use = 1; use <= 4; ++use) {
        SCOPED_TRACE(use);
        level.showHint();
        EXPECT_EQ(w.store.getInt(game::keys::countHints, 0), 5 - use);
        EXPECT_EQ(level.countHints_text->text(), std::to_string(5 - use));
        auto now = markers(w.engine);
        ASSERT_EQ(now.size(), std::size_t(use));
        for (engine::Object* m : now) {
            // The markers found now are merged into those seen earlier, and only a new one is
            // added. The size check that follows then proves that this use marked an item that had
            // no marker yet.
            if (std::find(marked.begin(), marked.end(), m) == marked.end()) marked.push_back(m);
        }
        ASSERT_EQ(marked.size(), std::size_t(use));
        engine::Object* m = marked.back();
        // Climbs from the marker through the tap area to the item, the reverse of the path
        // markers() takes.
        const auto* item = m->parent()->parent()->getComponent<Item>();
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->lockClick);  // an asked-for item
        EXPECT_EQ(m->parent()->child(0), m);
        EXPECT_EQ(m->transform().localScale().x, 3);
        const engine::Vec2 area = engine::rectSize(*m->parent());
        // Half the area's size on both axes puts the marker in the middle of the tap area and not
        // on its corner.
        EXPECT_EQ(m->transform().localPosition(), (engine::Vec3{area.x / 2, area.y / 2, 0}));
        EXPECT_TRUE(m->getComponent<engine::ParticleSystem>());
    }
    level.showHint();  // every asked item has its marker: nothing is spent
    // Four uses took the count from 5 to 1, and the fifth call must leave it there.
    EXPECT_EQ(w.store.getInt(game::keys::countHints, 0), 1);
    EXPECT_EQ(markers(w.engine).size(), 4u);

    // The marker shrinks to its size in 67 frames and keeps turning clockwise.
    engine::Object* m = marked.front();
    for (int f = 0; f < 70; ++f) w.engine.loop().runFrame();
    // The scale goes from 3 to 0.99 in 67 frames, 0.03 a frame on average. Running 70 frames shows
    // that it then stops shrinking.
    EXPECT_NEAR(m->transform().localScale().x, 0.99f, 0.01f);
    EXPECT_LT(m->transform().localRotation(), -30);

    // Finding a marked item ends its marker and glints at once; the other
    // markers stay on the items still asked for.
    Item* found = m->parent()->parent()->getComponent<Item>();
    const engine::Ref<engine::Object> foundMarker(m);
    found->destroy();
    // A single frame is enough, although the found item itself takes longer to fade. A marker that
    // waited for the item would still be here.
    w.engine.loop().runFrame();
    EXPECT_FALSE(foundMarker.get()) << "the found item's marker";
    auto left = markers(w.engine);
    EXPECT_EQ(left.size(), 3u);
    for (engine::Object* other : left) {
        EXPECT_FALSE(other->parent()->parent()->getComponent<Item>()->lockClick);
    }

    // A marked item that leaves the panel without being found loses its marker too.
    Item* leaving = left.front()->parent()->parent()->getComponent<Item>();
    // Locks the item by hand to stand for one that is no longer asked for, without counting it as
    // found. The marker has to notice this by itself in the frames that follow.
    leaving->lockClick = true;
    w.engine.loop().runFrames(2);
    EXPECT_EQ(markers(w.engine).size(), 2u);
}

// The title blocks a hint in two ways, and both are tried: a tap on the button on screen and a
// direct call to showHint().
TEST(LevelHint, NoHintCanBeUsedDuringTheTitle) {
    LevelWorld w;
    w.store.setInt(game::keys::countHints, 3);
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, false, "")));
    Level& level = w.open(1);
    ASSERT_TRUE(level.round.pause);
    engine::Object* button = level.hintButton();
    ASSERT_TRUE(button);
    engine::Canvas::forceUpdateCanvases(w.engine);
    auto centre = engine::screenCentreOf(*button);
    ASSERT_TRUE(centre);
    // screenCentreOf() measures y from the bottom and the input from the top, so the value is
    // flipped within the 720 px height. A centre at y = 100 is tapped at 620.
    w.harness.backend.input().tap(centre->x, 720 - centre->y);
    w.engine.loop().runFrame();
    level.showHint();
    EXPECT_EQ(w.store.getInt(game::keys::countHints, 0), 3);
    EXPECT_TRUE(markers(w.engine).empty());

    // Once play starts, the same tap uses one.
    w.runUntilPlaying();
    engine::Canvas::forceUpdateCanvases(w.engine);
    w.harness.backend.input().tap(centre->x, 720 - centre->y);
    w.engine.loop().runFrame();
    EXPECT_EQ(w.store.getInt(game::keys::countHints, 0), 2);
    EXPECT_EQ(markers(w.engine).size(), 1u);
}

using FakeAds = testsupport::FakeAdverts;

TEST(LevelHint, WithNoHintsAReadyVideoIsOfferedAndItsRewardSetsTheCountToTwo) {
    LevelWorld w;
    FakeAds ads;
    // Two rewards must still leave the count at 2, so the reward sets the number; adding 2 for
    // each would give 4.
    ads.rewardsPerVideo = 2;  // a reward that arrives twice
    Level& level = playing(w);
    engine::Object* button = level.hintButton();
    auto* face = button->getComponent<engine::Image>();
    // The button's face is refreshed at intervals, not at once, so the test waits a little over
    // three seconds for a refresh to have happened.
    w.engine.loop().runSeconds(3.1);
    EXPECT_EQ(face->sprite, level.btnHintAdd1);
    EXPECT_EQ(button->getComponent<engine::Button>()->pressedSprite, level.btnHintAdd2);
    EXPECT_TRUE(button->child(0)->activeSelf());

    level.showHint();
    EXPECT_TRUE(shown(w.engine, "background_rewardVideo"));
    // The level is paused while the offer is open, so the clock does not run against the player.
    // Accepting it closes the offer and lifts the pause.
    EXPECT_TRUE(level.round.pause);
    level.showVideoRewardAds();
    EXPECT_FALSE(shown(w.engine, "background_rewardVideo"));
    EXPECT_FALSE(level.round.pause);
    EXPECT_EQ(ads.videos, 1);
    EXPECT_EQ(w.store.getInt(game::keys::countHints, 0), 2);

    w.engine.loop().runSeconds(3.1);  // the button catches up
    EXPECT_EQ(level.countHints_text->text(), "2");
    EXPECT_EQ(face->sprite, level.btnHint1);
    EXPECT_FALSE(button->child(0)->activeSelf());
}

TEST(LevelHint, WithNoHintsAndNoVideoTheButtonDoesNothing) {
    const struct {
        const char* what;
        bool coordinator;
    } cases[] = {{"no advert coordinator", false}, {"no video loaded", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        // Creating the fake is what puts a coordinator in the process, so the optional leaves it
        // out entirely in the first case. In the second it exists but has no video ready.
        std::optional<FakeAds> ads;
        if (c.coordinator) {
            ads.emplace();
            ads->ready = false;
        }
        Level& level = playing(w);
        w.engine.loop().runSeconds(3.1);
        EXPECT_EQ(level.hintButton()->getComponent<engine::Image>()->sprite, level.btnHint1);
        level.showHint();
        EXPECT_FALSE(shown(w.engine, "background_rewardVideo"));
        // An offer that was refused halfway could leave the game paused with nothing on screen to
        // resume it, so the pause is checked along with the overlay.
        EXPECT_FALSE(level.round.pause);
        EXPECT_TRUE(markers(w.engine).empty());
    }
}

}  // namespace
