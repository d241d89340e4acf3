// Playing a level: finds, victory, the countdown, misses, pause, the exit
// dialog and defeat, on the headless backend with a fixture archive.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/consent/ConsentDialog.h"
#include "game/core/Keys.h"
#include "game/level/Item.h"
#include "game/level/Item_panel.h"
#include "game/level/Level.h"
#include "game/presentation/ScreenFader.h"
#include "platform/store/Store.h"
#include "tests/support/level_fixture.h"

using game::Item;
using game::Item_panel;
using game::Level;
using leveltest::activeEntries;
using leveltest::askedItems;
using leveltest::findUntil;
using leveltest::LevelWorld;
using leveltest::playing;
using leveltest::shown;

namespace {

// How many sounds the scene started, and how many of them were `name`.
int timesPlayed(LevelWorld& w, const std::string& name) {
    auto clip = engine::AudioClip::load(w.engine, "sounds/" + name);
    // A clip that cannot be loaded gives -1, which no expected count matches, so a wrong name
    // cannot pass as silence.
    if (!clip) return -1;
    int n = 0;
    for (const auto& [voice, v] : w.harness.backend.headlessAudio().voices()) {
        n += v.clip == clip->id();
    }
    return n;
}

// Looks at direct children only. The loop ends when child() returns null past the last one, and a
// null parent gives null, so the result of a failed find() can be passed straight in.
engine::Object* childNamed(engine::Object* parent, const std::string& name) {
    for (int i = 0; parent && parent->child(i); ++i) {
        if (parent->child(i)->name() == name) return parent->child(i);
    }
    return nullptr;
}

// ---------------------------------------------------------------- finds

TEST(LevelFind, AFindErasesTheItemBurnsItsEntryAndLeavesAnEffectAtItsCentre) {
    LevelWorld w;
    Level& level = playing(w);
    Item* item = askedItems(w.engine).front();
    // The panel entry carries the item's index in its name, which ties the two together.
    const std::string entryName = "item_2_" + std::to_string(item->getIndex());
    ASSERT_TRUE(w.engine.find(entryName));

    item->destroy();
    item->destroy();  // a quick second tap counts once
    // Two counters with different spans: destroyed_count runs through the whole level, while
    // destroy_count covers the current batch of four and returns to 0 when the batch is complete.
    EXPECT_EQ(level.round.destroyed_count, 1);
    EXPECT_EQ(level.round.destroy_count, 1);
    EXPECT_TRUE(item->lockClick);

    w.engine.loop().runSeconds(0.25);
    // The erase is over within a quarter of a second, well before the panel entry has burned away,
    // so the two are checked at different times.
    EXPECT_FLOAT_EQ(item->material()->getFloat("_CircleFade_Size_1", 5), -0.2f);
    EXPECT_TRUE(item->object()->activeInHierarchy());  // the erased item stays
    w.engine.loop().runSeconds(1);
    EXPECT_FALSE(w.engine.find(entryName));

    engine::Object* area = w.engine.find("x_y_to_0");
    engine::Object* effect = childNamed(area, "circle(Clone)");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->parent(), area);
    const engine::Vec3 p = item->object()->transform().localPosition();
    const engine::Vec2 size = engine::rectSize(*item->object());
    // The item's position is its corner, so half its size is added to reach the centre: an item at
    // (100, 40) that measures 60 by 20 puts the effect at (130, 50).
    EXPECT_EQ(effect->transform().localPosition(),
              (engine::Vec3{p.x + size.x / 2, p.y + size.y / 2, -5}));
}

TEST(LevelFind, EveryFourthFindDrawsABatchAndTheTwelfthWins) {
    const struct {
        int items;
        // Items never asked for and panel entries burning in after the win.
        std::size_t leftAfterWin;
        int entriesAfterWin;
    } cases[] = {{12, 0, 0}, {16, 0, 4}, {17, 1, 4}};
    // Four items are asked at the start, and the finds 4, 8 and 12 each draw up to four more. Of
    // 17 items, 16 have then been asked and one is left. With 12 items the pool is already empty
    // at the twelfth find, so no new entries appear after the win.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        LevelWorld w;
        Level& level = playing(w, c.items);
        const std::size_t start = level.items_1.size();
        findUntil(w, 3);
        // Three finds leave the pool alone, because a new batch is drawn only when the current one
        // is complete.
        EXPECT_EQ(level.items_1.size(), start);
        findUntil(w, 4);
        EXPECT_EQ(level.items_1.size(), start - 4);
        EXPECT_EQ(level.round.destroy_count, 0);
        // A found entry stays active while it burns, so counting earlier would include old entries
        // along with the new four.
        w.engine.loop().runSeconds(1.2);  // the found entries burn away
        EXPECT_EQ(activeEntries(w.engine), 4);
        findUntil(w, 8);
        w.engine.loop().runSeconds(1.2);
        findUntil(w, 12);
        EXPECT_EQ(level.round.destroy_count, 0);
        EXPECT_TRUE(level.round.pause);
        EXPECT_TRUE(shown(w.engine, "background_win"));
        w.engine.loop().runSeconds(1.2);
        EXPECT_EQ(level.items_1.size(), c.leftAfterWin);
        EXPECT_EQ(activeEntries(w.engine), c.entriesAfterWin);
        // The overlay keeps every newly asked item out of reach...
        for (Item* i : askedItems(w.engine)) {
            // The item's first child is what receives the tap, so the hit test is made at its
            // centre and compared with it.
            auto centre = engine::screenCentreOf(*i->object()->child(0));
            ASSERT_TRUE(centre);
            EXPECT_NE(engine::EventSystem::of(w.engine)->objectAt(*centre), i->object()->child(0));
            // ...and a find reported anyway is not counted.
            i->destroy();
        }
        EXPECT_EQ(level.round.destroyed_count, 12);
    }
}

TEST(LevelWin, StoresTheBestTimeAsWholeSecondsPlusOneWhenItIsBetter) {
    // The stored value is the time used in whole seconds, plus one. With 84.6 s left of 135, 50.4
    // s were used, which gives 50 + 1 = 51. The comparison takes the 50 before one is added: a
    // previous 51 is written again as 51, while a previous 50 stays.
    const struct {
        std::optional<int> previous;
        float left;
        int stored;
    } cases[] = {
        {std::nullopt, 84.6f, 51},                   // a first win always stores its time
        {std::nullopt, 0.5f, 135},                   // 134.5 s used, a started second counts
        {60, 84.6f, 51},           {51, 84.6f, 51},  // used 50 < 51: 51 again
        {50, 84.6f, 50},                             // not better
        {30, 84.6f, 30},
    };
    for (const auto& c : cases) {
        // Shows -1 in the trace for a case without a previous time.
        SCOPED_TRACE(c.previous.value_or(-1));
        LevelWorld w;
        if (c.previous) w.store.setInt(game::levelScoreKey(4), *c.previous);
        // The level starts out locked in the store, so the 0 read after the win must have been
        // written by the win, which opens this level and the next.
        w.store.setInt(game::levelLockKey(4), 1);
        Level& level = playing(w, 12, 4);
        findUntil(w, 11);
        // Set just before the winning find, because the stored time comes from what is left on the
        // clock at that moment.
        level.round.timer = c.left;
        findUntil(w, 12);
        EXPECT_EQ(w.store.getInt(game::levelScoreKey(4), -1), c.stored);
        EXPECT_EQ(w.store.getInt(game::levelLockKey(4), -1), 0);
        EXPECT_EQ(w.store.getInt(game::levelLockKey(5), -1), 0);
        for (auto& b : level.panelButtons) EXPECT_FALSE(b->interactable());
        EXPECT_FALSE(level.round.gameover);
    }
}

TEST(LevelWin, ThePictureBlursBehindTheOverlay) {
    LevelWorld w;
    Level& level = playing(w);
    findUntil(w, 12);
    auto* head = w.engine.find("ImageHead")->getComponent<engine::Image>();
    // Right after the win the picture wears the scene's shared material. It changes to a copy once
    // the fade runs, because fading the shared one would leave it blurred for whatever uses it
    // next.
    EXPECT_EQ(head->material, level.blur_mat);
    w.engine.loop().runSeconds(1.5);
    ASSERT_TRUE(head->material);
    EXPECT_NE(head->material, level.blur_mat);  // its own copy
    // Bounds on both sides: the fade must have gone far enough by now, and it must also have
    // stopped there.
    EXPECT_LE(head->material->getFloat("_SpriteFade", 9), 0.557f);
    EXPECT_GT(head->material->getFloat("_SpriteFade", 9), 0.54f);
    EXPECT_NEAR(head->material->getFloat("_Blur_Intensity_1", 0), 45 * 0.017f, 0.02f);
    EXPECT_EQ(level.blur_mat->getFloat("_SpriteFade", 9), 1);  // the scene's stays
}

// ---------------------------------------------------------------- countdown

TEST(LevelTimer, TheDisplayShowsWholeSecondsAndAMissCostsThree) {
    LevelWorld w;
    Level& level = playing(w);
    // The display rounds down: after one frame about 3.38 s are left and it shows 00:03. The miss
    // and a second frame leave about 0.37 s, shown as 00:00. The level goes on at that point,
    // because it is the clock that decides, not the text.
    level.round.timer = 3.4f;
    w.engine.loop().runFrame();
    EXPECT_EQ(level.timer_game->text(), "00:03");
    level.missClick();
    EXPECT_TRUE(childNamed(w.engine.find("Timer"), "penalty_timer(Clone)"));
    w.engine.loop().runFrame();
    EXPECT_NEAR(level.round.timer, 0.4f - 2.0f / 60, 1e-3);
    EXPECT_EQ(level.timer_game->text(), "00:00");
    EXPECT_FALSE(level.round.gameover);
    EXPECT_EQ(timesPlayed(w, "miss_click"), 1);
    w.engine.loop().runSeconds(1);
    EXPECT_FALSE(childNamed(w.engine.find("Timer"), "penalty_timer(Clone)"));  // gone after 0.9 s
}

TEST(LevelTimer, RunningOutLosesOnceAndWritesNothing) {
    // One miss takes 2.5 s to -0.5. Four misses in a row come before any frame has run and must
    // still lose just once. In the last case nothing is missed and the clock passes zero by
    // itself.
    const struct {
        const char* what;
        int misses;
        float left;
    } cases[] = {{"one miss with 2.5 s left", 1, 2.5f},
                 {"several misses", 4, 2.5f},
                 {"the clock runs out", 0, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        w.store.setInt(game::levelScoreKey(2), 70);
        w.store.setInt(game::levelLockKey(2), 0);
        Level& level = playing(w, 12, 2);
        level.round.timer = c.left;
        for (int i = 0; i < c.misses; ++i) level.missClick();
        // Read after the misses but before the next frame, so it is the last text from when there
        // was time left. A time below zero must never be written to the display.
        const std::string shownTime = level.timer_game->text();
        if (c.misses) {
            w.engine.loop().runFrame();
        } else {
            // 0.1 s are gone after some seven frames, so 0.2 s is enough for the loss to have
            // happened.
            w.engine.loop().runSeconds(0.2);
        }
        EXPECT_TRUE(level.round.gameover);
        EXPECT_TRUE(level.round.pause);
        EXPECT_TRUE(shown(w.engine, "background_lose"));
        EXPECT_TRUE(shown(w.engine, "background_black"));
        for (auto& b : level.panelButtons) EXPECT_FALSE(b->interactable());
        w.engine.loop().runSeconds(0.5);
        // Half a second of further frames has passed with the clock below zero, and the losing
        // sound must not have started again in any of them.
        EXPECT_EQ(timesPlayed(w, "lose"), 1);
        EXPECT_NEAR(w.engine.find("background_black")->getComponent<engine::Image>()->fadeAlpha(),
                    0.5, 1e-3);
        level.missClick();  // no more penalties
        EXPECT_LT(level.round.timer, 0);
        if (c.misses) {
            EXPECT_EQ(level.timer_game->text(), shownTime);  // keeps its last value
        }
        // A defeat leaves the earlier best time and the open lock as they were. For the next level
        // it does not even create a key, so that level counts as never reached.
        EXPECT_EQ(w.store.getInt(game::levelScoreKey(2), -1), 70);
        EXPECT_EQ(w.store.getInt(game::levelLockKey(2), -1), 0);
        EXPECT_FALSE(w.store.hasKey(game::levelLockKey(3)));
        EXPECT_TRUE(level.music_source->isPaused());
    }
}

// ---------------------------------------------------------------- pause

TEST(LevelPause, ThePauseButtonTogglesAndAMissWhilePausedCostsNothing) {
    LevelWorld w;
    Level& level = playing(w);
    engine::Object* button = w.engine.find("button_pause");
    auto* face = button->getComponent<engine::Image>();
    // Goes through a real tap and not through buttonPause(), so the button's place and its wiring
    // are tested too. A failed ASSERT in here leaves only the lambda, and the test goes on after
    // the call.
    auto tapPause = [&] {
        engine::Canvas::forceUpdateCanvases(w.engine);
        auto centre = engine::screenCentreOf(*button);
        ASSERT_TRUE(centre);
        w.harness.backend.input().tap(centre->x, 720 - centre->y);
        w.engine.loop().runFrame();
    };
    tapPause();
    EXPECT_TRUE(level.round.pause);
    EXPECT_TRUE(level.pauseAnimation->getBool("isPause"));
    // While paused the button offers "play", with a picture of its own for the pressed state. Both
    // have to change together, or a press would flash the wrong symbol.
    EXPECT_EQ(face->sprite, level.btnPlay1);
    EXPECT_EQ(button->getComponent<engine::Button>()->pressedSprite, level.btnPlay2);
    const float left = level.round.timer;
    level.missClick();
    w.engine.loop().runSeconds(1);
    // Compared exactly: neither a second of frames nor the miss may take anything off the clock.
    EXPECT_EQ(level.round.timer, left);
    EXPECT_TRUE(level.music_source->isPaused());

    tapPause();
    EXPECT_FALSE(level.round.pause);
    EXPECT_FALSE(level.pauseAnimation->getBool("isPause"));
    EXPECT_EQ(face->sprite, level.btnPause1);
    EXPECT_EQ(button->getComponent<engine::Button>()->pressedSprite, level.btnPause2);
    w.engine.loop().runFrame();
    EXPECT_LT(level.round.timer, left);
}

// ---------------------------------------------------------------- taps

// Taps the screen point (pixels, y up) and lets the release arrive.
void tapAt(LevelWorld& w, engine::Vec2 p) {
    w.harness.backend.input().tap(p.x, 720 - p.y);
    w.engine.loop().runFrame();
}

TEST(LevelTaps, ItemsAndThePictureTakeTapsOnlyInPlay) {
    LevelWorld w;
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, false, "")));
    Level& level = w.open(1);
    engine::Canvas::forceUpdateCanvases(w.engine);
    // During the title a tap on the picture costs nothing.
    auto corner = engine::screenCentreOf(*w.engine.find("ImageHead"));
    ASSERT_TRUE(corner);
    const engine::Vec2 beside{corner->x, corner->y + 250};  // above the fixture's items
    tapAt(w, beside);
    // Exactly 135: besides the tap costing nothing, the countdown has not started during the
    // title.
    EXPECT_EQ(level.round.timer, 135);

    w.runUntilPlaying();
    tapAt(w, beside);
    EXPECT_NEAR(level.round.timer, 135 - 3, 0.1);

    Item* item = askedItems(w.engine).front();
    engine::Canvas::forceUpdateCanvases(w.engine);
    // Measured once and used for both taps below. The point stays right because the dialog lies
    // over the picture without moving it.
    auto onItem = engine::screenCentreOf(*item->object()->child(0));
    ASSERT_TRUE(onItem);

    // With the exit dialog open, the tap reaches the dialog, not the item.
    level.button_back();
    EXPECT_TRUE(level.round.pause);
    engine::Canvas::forceUpdateCanvases(w.engine);
    // Asks first who would receive the tap, then sends it. A failure thus tells a wrong order of
    // layers from a wrong handling of the tap.
    EXPECT_EQ(engine::EventSystem::of(w.engine)->objectAt(*onItem),
              w.engine.find("background_exit"));
    tapAt(w, *onItem);
    EXPECT_FALSE(item->lockClick);
    EXPECT_EQ(level.round.destroyed_count, 0);

    // "No" closes it and resumes; now the tap finds the item.
    level.button_exit_no();
    w.engine.loop().runFrame();  // the pause animation hides its overlay
    EXPECT_FALSE(level.round.pause);
    EXPECT_FALSE(shown(w.engine, "background_exit"));
    const float left = level.round.timer;
    tapAt(w, *onItem);
    EXPECT_TRUE(item->lockClick);
    EXPECT_EQ(level.round.destroyed_count, 1);
    // The tolerance allows for the one frame of the tap and is far below the 3 s a miss would
    // cost.
    EXPECT_NEAR(level.round.timer, left, 0.05);  // a find is not a miss
}

TEST(LevelTaps, ThePauseOverlayCoversThePicture) {
    LevelWorld w;
    Level& level = playing(w);
    level.buttonPause();
    // Gives the pause animation time to bring the panel in before the hit tests.
    w.engine.loop().runSeconds(0.5);
    engine::Canvas::forceUpdateCanvases(w.engine);
    for (Item* i : askedItems(w.engine)) {
        auto c = engine::screenCentreOf(*i->object()->child(0));
        ASSERT_TRUE(c);
        EXPECT_EQ(engine::EventSystem::of(w.engine)->objectAt(*c), w.engine.find("pause_panel"));
    }
}

// ---------------------------------------------------------------- leaving

TEST(LevelLeave, LeavingAndReplayingFadeOutForOneSecond) {
    {
        LevelWorld w;
        Level& level = playing(w);
        level.button_back();
        level.button_exit_yes();
        EXPECT_FALSE(shown(w.engine, "background_exit"));
        ASSERT_TRUE(level.fader);
        // In is the state in which the screen darkens. The new scene is requested when that is
        // done, so the checks at 0.9 s and 1.1 s enclose the one-second fade from both sides.
        EXPECT_EQ(level.fader->fadeState, game::FadeState::In);
        w.engine.loop().runSeconds(0.9);
        EXPECT_FALSE(w.harness.logged("scene not found: select_level"));
        w.engine.loop().runSeconds(0.2);
        // No level selection in this test: the engine logs and the level stays.
        EXPECT_TRUE(w.harness.logged("scene not found: select_level"));
        EXPECT_EQ(w.engine.findByType<Level>(), &level);
    }
    {
        LevelWorld w;
        Level& level = playing(w);
        // The short way to a defeat: the next frame sees a clock below zero and ends the round.
        level.round.timer = -1;
        w.engine.loop().runFrame();
        ASSERT_TRUE(level.round.gameover);
        // A Ref turns false when its object is destroyed, which a plain pointer could not tell.
        // After the reload, level refers to a destroyed object and must not be used, so the new
        // Level is looked up again.
        engine::Ref<Level> old(&level);
        level.btnReloadLevel();
        w.engine.loop().runSeconds(1.1);
        EXPECT_FALSE(old);
        Level* again = w.engine.findByType<Level>();
        ASSERT_TRUE(again);
        EXPECT_FALSE(again->round.gameover);
        EXPECT_EQ(again->round.timer, 135);
        // The replay starts behind a nearly full black that has only just begun to lift, since the
        // scene was loaded about 0.1 s ago.
        EXPECT_GT(again->fader->fadeBalance, 0.8f);  // the new scene opened black
    }
}

// ---------------------------------------------------------------- back key

void showConsentDialog(LevelWorld& w) {
    consent::Dialog()
        .addToggleSection("Ads", "Ads Personalization", "About adverts.", true)
        .show(w.engine);
    w.engine.loop().runFrame();
    ASSERT_TRUE(consent::Dialog::isVisible(w.engine));
}

// What is open before the back key, and what one press does: the topmost
// thing goes, and nothing under it.
TEST(LevelBack, TheBackKeyActsOnTheTopmostThingFirst) {
    // The setup starts from a level in play and builds up what lies on top of it. The condition is
    // checked after a single back key, and each case gets a world of its own, so nothing stays
    // open from the one before.
    struct Case {
        const char* name;
        std::function<void(LevelWorld&, Level&)> setUp;
        std::function<bool(LevelWorld&, Level&)> expected;
    };
    // The round's flag and the animation must agree. A level that stands still without its panel,
    // or shows the panel while running, does not count as paused.
    auto paused = [](Level& l) { return l.round.pause && l.pauseAnimation->getBool("isPause"); };
    const std::vector<Case> cases = {
        {"the consent dialog over the pause panel closes, the level stays paused",
         [](LevelWorld& w, Level& l) {
             l.buttonPause();
             showConsentDialog(w);
         },
         [paused](LevelWorld& w, Level& l) {
             // Closing the dialog with the back key also stores an answer: the 0 given for a
             // missing key would fail this.
             return !consent::Dialog::isVisible(w.engine) && paused(l) &&
                    w.store.getInt("GDPR_Ads", 0) == 2;
         }},
        {"the consent dialog over play closes, play goes on",
         [](LevelWorld& w, Level&) { showConsentDialog(w); },
         [](LevelWorld& w, Level& l) {
             // The key is used up by the dialog. If it went on to the level as well, the exit
             // question would open and pause the round.
             return !consent::Dialog::isVisible(w.engine) && !l.round.pause &&
                    !shown(w.engine, "background_exit");
         }},
        {"the video offer closes and play resumes",
         [](LevelWorld&, Level& l) { l.clickRewardVideoBkg(); },
         [](LevelWorld& w, Level& l) {
             return !shown(w.engine, "background_rewardVideo") && !l.round.pause;
         }},
        {"the exit question closes and play resumes",
         [](LevelWorld&, Level& l) { l.button_back(); },
         [](LevelWorld& w, Level& l) {
             return !shown(w.engine, "background_exit") && !l.round.pause;
         }},
        {"the pause panel closes", [](LevelWorld&, Level& l) { l.buttonPause(); },
         [](LevelWorld&, Level& l) {
             return !l.round.pause && !l.pauseAnimation->getBool("isPause");
         }},
        {"in play the exit question opens", [](LevelWorld&, Level&) {},
         [](LevelWorld& w, Level& l) {
             return shown(w.engine, "background_exit") && l.round.pause;
         }},
        {"the rating request is answered no and the next level comes",
         [](LevelWorld& w, Level& l) {
             findUntil(w, 12);
             // With this lock open, loadNextLevel() brings up the rating request before it moves
             // on. The back key then has to close the request and also start the fade to the next
             // level.
             w.store.setInt(game::levelLockKey(8), 0);
             l.loadNextLevel();
         },
         [](LevelWorld& w, Level& l) {
             return !shown(w.engine, "bkgRating") && l.fader->fadeState == game::FadeState::In;
         }},
        {"a won level keeps its overlay", [](LevelWorld& w, Level&) { findUntil(w, 12); },
         [](LevelWorld& w, Level& l) {
             // Three things must not happen to a won level: its overlay going away, the exit
             // question opening over it, or a fade to another scene beginning.
             return shown(w.engine, "background_win") && !shown(w.engine, "background_exit") &&
                    l.fader->fadeState != game::FadeState::In;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        Level& level = playing(w);
        c.setUp(w, level);
        w.harness.backend.input().back();
        // The key is handled in this one frame, so the condition sees the effect of a single press
        // before any long animation has run.
        w.engine.loop().runFrame();
        EXPECT_TRUE(c.expected(w, level)) << c.name;
    }
}

TEST(LevelBack, DuringTheTitleTheBackKeyDoesNothing) {
    LevelWorld w;
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, false, "")));
    Level& level = w.open(1);
    // The title holds the round with the same flag as the pause does, so the flag cannot show
    // whether the key had an effect. The exit question and the pause animation are checked for
    // that.
    ASSERT_TRUE(level.round.pause);
    w.harness.backend.input().back();
    w.engine.loop().runFrame();
    EXPECT_FALSE(shown(w.engine, "background_exit"));
    EXPECT_FALSE(level.pauseAnimation->getBool("isPause"));
}

}  // namespace
