/*
 * Drives a level through its public fields and a headless engine, and checks what the scene holds
 * after each step. A test usually writes a level description, opens it in a LevelWorld, then
 * either runs frames until the title has gone or calls initializeItems() directly to draw batches
 * of items. The description must be written before open(), because opening builds items_1 and
 * items_2 from it. The two lists run in parallel, a picture item and its panel entry at the same
 * position, and shrink together as batches are drawn. Level_Manager and the settings store carry
 * state into a level, so tests set them before opening.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Level_Manager.h"
#include "game/level/Item.h"
#include "game/level/Item_panel.h"
#include "game/level/Level.h"
#include "game/scenes/LevelScene.h"
#include "game/services/TextCase.h"
#include "tests/support/fake_adverts.h"
#include "tests/support/level_fixture.h"

using game::Item;
using game::Item_panel;
using game::Level;
using leveltest::activeEntries;
using leveltest::LevelWorld;
using leveltest::playing;

namespace {

// ---------------------------------------------------------------- building

TEST(LevelBuild, ItemsAndTapAreasSitAtHalfTheDescribedPixels) {
    LevelWorld w;
    auto d = leveltest::fixtureDescription(12, false, "level_fixture");
    // The numbers differ on each axis and halve without a remainder: position (100, 40) must
    // become (50, 20), size (60, 30) must become (30, 15). A swapped axis or a value left unhalved
    // would therefore fail.
    d.imgPos[0] = {100, 40, 7};
    d.imgSize[0] = {60, 30, 0};
    d.btnPos[0] = {8, 4, 0};
    d.btnSize[0] = {20, 10, 0};
    ASSERT_TRUE(leveltest::writeFixtureLevel(3, d));
    w.open(3);

    // Object names count from 1 while the description's arrays count from 0, so imgPos[0]
    // describes item_1_1.
    engine::Object* item = w.engine.find("item_1_1");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->parent(), w.engine.find("x_y_to_0"));
    EXPECT_EQ(item->transform().localPosition(), (engine::Vec3{50, 20, -1}));  // z 7 ignored
    EXPECT_EQ(engine::rectSize(*item), (engine::Vec2{30, 15}));
    engine::Object* area = item->child(0);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->transform().localPosition(), (engine::Vec3{4, 2, 0}));
    EXPECT_EQ(engine::rectSize(*area), (engine::Vec2{10, 5}));
    EXPECT_EQ(item->getComponent<Item>()->getIndex(), 1);
    ASSERT_TRUE(item->getComponent<engine::Image>()->sprite);

    // The picture's lower-left corner is the play area's origin.
    engine::Canvas::forceUpdateCanvases(w.engine);
    // World rectangles are read here without running a frame, so the canvas update above has to
    // come first to bring the layout up to date.
    engine::Object* head = w.engine.find("ImageHead");
    const engine::RectF headRect = engine::worldRect(*head);
    const engine::Vec3 corner = engine::worldCorners(*item)[0];
    EXPECT_NEAR(corner.x, headRect.x + 50, 0.01);
    EXPECT_NEAR(corner.y, headRect.y + 20, 0.01);
    EXPECT_NEAR(headRect.w, 1024, 0.01);

    // Every panel entry is hidden, 75 x 75, and shows its small picture.
    for (int k = 1; k <= 12; ++k) {
        EXPECT_FALSE(w.engine.find("item_2_" + std::to_string(k))) << k;  // inactive
    }
    // find() does not return inactive objects, so the hidden entries can be counted and reached
    // only through items_2, which holds them from the start.
    EXPECT_EQ(w.level->items_1.size(), 12u);
    EXPECT_EQ(w.level->items_2.size(), 12u);
    engine::Object* entry = w.level->items_2[0].get();
    EXPECT_EQ(entry->name(), "item_2_1");
    EXPECT_EQ(engine::rectSize(*entry), (engine::Vec2{75, 75}));
    EXPECT_TRUE(entry->getComponent<engine::Image>()->sprite);
    EXPECT_EQ(entry->getComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
}

// Fading one item must not fade the others. The test proves this by writing to one item's material
// and reading the same property from its neighbour.
TEST(LevelBuild, EveryItemAndEntryAnimatesItsOwnMaterial) {
    LevelWorld w;
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, false, "")));
    Level& level = w.open(1);
    auto* a = level.items_1[0]->getComponent<Item>();
    auto* b = level.items_1[1]->getComponent<Item>();
    ASSERT_TRUE(a->material() && b->material());
    EXPECT_NE(a->material(), b->material());
    EXPECT_EQ(a->material()->effect(), engine::Effect::CircleErase);
    // The fallback -5 is a value the effect would not hold here, so a property that was not set
    // fails the check instead of passing by default.
    EXPECT_EQ(a->material()->getFloat("_CircleFade_Size_1", -5), 1);
    a->material()->setFloat("_CircleFade_Size_1", 0.3f);
    EXPECT_EQ(b->material()->getFloat("_CircleFade_Size_1", -5), 1);
    // The image has to draw with the very material the Item animates; with a separate copy the
    // value would change and nothing would be seen.
    EXPECT_EQ(level.items_1[0]->getComponent<engine::Image>()->material.get(), a->material());

    auto* p = level.items_2[0]->getComponent<Item_panel>();
    auto* q = level.items_2[1]->getComponent<Item_panel>();
    ASSERT_TRUE(p->material() && q->material());
    EXPECT_NE(p->material(), q->material());
    EXPECT_EQ(p->material()->effect(), engine::Effect::Burn);
}

// A word level shows text in the panel instead of a small picture. The entry's image stays but is
// fully transparent and has no sprite, and the word sits on its first child.
TEST(LevelBuild, WordItemsAreLookedUpInLowerCaseOnATransparentEntry) {
    LevelWorld w;
    auto d = leveltest::fixtureDescription(12, true, "level_fixture");
    d.item_text[0] = "ITEM_1";  // the table's term is "item_1"
    ASSERT_TRUE(leveltest::writeFixtureLevel(2, d));
    Level& level = w.open(2);
    EXPECT_TRUE(level.isTextItems);
    engine::Object* entry = level.items_2[0].get();
    EXPECT_EQ(entry->getComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 0}));
    EXPECT_FALSE(entry->getComponent<engine::Image>()->sprite);
    EXPECT_EQ(entry->child(0)->getComponent<engine::Text>()->text(), "key");
    // A term missing from the table shows as the service gives it.
    EXPECT_EQ(level.items_2[1]->child(0)->getComponent<engine::Text>()->text(), "item_2");
}

TEST(LevelBuild, AnUnreadableLevelHaltsBehindItsMessageWithTheWayBack) {
    LevelWorld w;
    Level& level = w.open(9);  // no archive at all
    EXPECT_TRUE(level.items_1.empty());
    EXPECT_TRUE(w.harness.logged("level 9: no readable description"));
    engine::Object* message = w.engine.find("level_message");
    ASSERT_TRUE(message);
    EXPECT_FALSE(message->getComponent<engine::Text>()->text().empty());
    // The title takes about 3.7 s, so five seconds would be enough for a readable level to start.
    // The full 135 s on the clock and the absence of entries show that this one stays halted.
    w.engine.loop().runSeconds(5);  // the title ends; the level does not start
    EXPECT_TRUE(level.round.pause);
    EXPECT_FLOAT_EQ(level.round.timer, 135);
    EXPECT_EQ(activeEntries(w.engine), 0);
    engine::Object* back = w.engine.find("button_message_to_levels");
    ASSERT_TRUE(back);
    auto* button = back->getComponent<engine::Button>();
    ASSERT_TRUE(button && button->interactable());
    button->click();
    // The scene change is not immediate after the click, so time has to pass before the attempt to
    // load shows in the log.
    w.engine.loop().runSeconds(1.5);
    // The level world has no selection scene: the attempt to load it shows.
    EXPECT_TRUE(w.harness.logged("scene not found: select_level"));
}

// A failed lookup by name leaves a log line, so scanning the whole log after play has begun also
// covers names that have no field in LevelObjects.
TEST(LevelBuild, TheBuiltSceneHasEveryObjectTheLevelLooksUp) {
    LevelWorld w;
    Level& level = playing(w);
    for (const auto& line : w.harness.logLines()) {
        EXPECT_EQ(line.find("level: no object"), std::string::npos) << line;
    }
    const game::LevelObjects& o = level.objects;
    EXPECT_TRUE(o.head && o.area && o.panel && o.message && o.fade && o.sparks && o.title &&
                o.timer && o.pauseButton);
}

// Registering "level" again replaces the builder for this world. The real scene is built first and
// one object is then renamed, so the lookup by name fails while the rest of the scene is intact.
TEST(LevelBuild, AMissingNamedObjectIsLoggedOnceAndItsStepsDoNothing) {
    LevelWorld w;
    // The scene without its timer: the penalty pop-ups have no parent.
    w.engine.scenes().registerScene("level", [](engine::Engine& e) {
        game::buildLevelScene(e);
        e.find("Timer")->setName("renamed");
    });
    Level& level = playing(w);
    const float before = level.round.timer;
    level.missClick();
    level.missClick();
    // Each miss takes 3 s, so two misses take 6, even though their pop-ups cannot be placed.
    EXPECT_FLOAT_EQ(level.round.timer, before - 6);  // the misses still cost time
    int lines = 0;
    for (const auto& line : w.harness.logLines()) {
        // The comparison adds 1 for a matching line and 0 otherwise. Two misses must still give a
        // total of 1, since the missing object is reported a single time.
        lines += line.find("level: no object \"Timer\" in the scene") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
}

// ---------------------------------------------------------------- the title

TEST(LevelTitle, ShowsNumberAndUpperCasedNameThenReleasesTheGame) {
    LevelWorld w;
    ASSERT_TRUE(
        leveltest::writeFixtureLevel(7, leveltest::fixtureDescription(12, false, "level_fixture")));
    w.terms.setCurrentLanguage("ru");
    Level& level = w.open(7);
    engine::Object* title = w.engine.find("Canvas (2)");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->child(0)->child(2)->getComponent<engine::Text>()->text(),
              "7. КОМНАТА ПРОВЕРКИ");

    // During the title: paused, no entries, buttons off, the item ignores taps.
    w.engine.loop().runSeconds(1.5);
    // At 1.5 s the title is still in its 2 s hold, before the fading starts, so everything the
    // title blocks can be checked at once.
    EXPECT_TRUE(level.round.pause);
    EXPECT_EQ(activeEntries(w.engine), 0);
    for (auto& b : level.panelButtons) EXPECT_FALSE(b->interactable());
    auto* first = level.items_1[0]->getComponent<Item>();
    EXPECT_TRUE(first->lockClick);
    // A locked item is taken out of hit testing altogether. Ignoring the tap in its handler would
    // not be enough, because the item would still hide the picture below it from the event system.
    EXPECT_FALSE(level.items_1[0]->getComponent<engine::Image>()->raycastTarget);
    EXPECT_EQ(level.round.timer, 135.0f);
    // A tap on an item falls through to the picture.
    auto* events = engine::EventSystem::of(w.engine);
    auto centre = engine::screenCentreOf(*level.items_1[0].get());
    ASSERT_TRUE(centre);
    EXPECT_EQ(events->objectAt(*centre), w.engine.find("ImageHead"));

    // 2 s, then about 100 frames of fading.
    w.runUntilPlaying();
    EXPECT_FALSE(level.round.pause);
    // The hold plus the fade gives 2 + 100 / 60, about 3.67 s, with a tenth of a second, or six
    // frames, of tolerance.
    EXPECT_NEAR(w.engine.clock().time(), 2 + 100.0 / 60, 0.1);
    EXPECT_FALSE(w.engine.find("Canvas (2)"));
    EXPECT_LT(w.engine.find("bkg_fade")->getComponent<engine::Image>()->color.a, 0.01f);
    for (auto& b : level.panelButtons) EXPECT_TRUE(b->interactable());
    EXPECT_EQ(activeEntries(w.engine), 4);
    // Items asked for catch taps again, on their tap area.
    for (auto* i : w.engine.findAllByType<Item>()) {
        // Eight of the twelve items are not asked for yet and remain locked, so only the four
        // whose entries are in the panel are checked.
        if (i->lockClick) continue;
        auto c = engine::screenCentreOf(*i->object()->child(0));
        ASSERT_TRUE(c);
        EXPECT_EQ(events->objectAt(*c), i->object()->child(0));
    }
    w.engine.loop().runSeconds(1);
    EXPECT_LT(level.round.timer, 135.0f);
    // One second off 135 leaves about 134 s, which is 2 * 60 + 14 and reads 02:14.
    EXPECT_EQ(level.timer_game->text(), "02:14");
}

// Each row is checked in both directions, so it may hold only letters whose upper and lower case
// map back to each other. The last row has no case and must come through unchanged.
TEST(TextCase, UpperAndLowerCaseEveryCasedScriptWeShip) {
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"the attic", "THE ATTIC"}, {"küche à l'été", "KÜCHE À L'ÉTÉ"},
        {"łódź", "ŁÓDŹ"},           {"чердак ёлки", "ЧЕРДАК ЁЛКИ"},
        {"σοφίτα", "ΣΟΦΊΤΑ"},       {"屋根裏 다락방", "屋根裏 다락방"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::toUpperText(c.lower), c.upper) << c.lower;
        EXPECT_EQ(game::toLowerText(c.upper), c.lower) << c.upper;
    }
    // One letter becomes two here, so the result can be longer than the input. Lower-casing
    // STRASSE would not restore the original, which is why this word stands outside the table.
    EXPECT_EQ(game::toUpperText("straße"), "STRASSE");
    // The literal is split because a hex escape takes in every hex digit that follows, and the b
    // would be read as part of it. The byte 0xff cannot occur in valid UTF-8, while the letters
    // around it must still be converted.
    EXPECT_EQ(game::toUpperText("a\xff"
                                "b"),
              "A\xff"
              "B");  // broken bytes pass through
}

// ---------------------------------------------------------------- batches

// Positions of the active entries in the panel, highest first.
std::multiset<float, std::greater<>> panelHeights(engine::Engine& e) {
    // A multiset keeps equal heights, so two entries placed on the same spot would count as two
    // and fail the comparison. The order makes the result independent of the order in which the
    // entries are found.
    std::multiset<float, std::greater<>> out;
    for (auto* p : e.findAllByType<Item_panel>()) out.insert(p->transform().localPosition().y);
    return out;
}

TEST(LevelBatches, TwelveItemsAreAskedForFourAtATime) {
    LevelWorld w;
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, false, "")));
    Level& level = w.open(1);
    w.runUntilPlaying();
    EXPECT_EQ(level.items_1.size(), 8u);
    // The four slots are 90 apart, starting at 140: 140, 50, -40 and -130. Eight items remain in
    // the list because drawing a batch removes it from items_1.
    EXPECT_EQ(panelHeights(w.engine), (std::multiset<float, std::greater<>>{140, 50, -40, -130}));

    std::set<int> asked;
    auto collect = [&] {
        for (auto* p : w.engine.findAllByType<Item_panel>()) asked.insert(p->getIndex());
        for (auto* i : w.engine.findAllByType<Item>()) {
            // An item may be unlocked exactly when its own entry is active in the panel. Comparing
            // the two as booleans catches both an item that takes taps without being asked for and
            // one that is asked for but cannot be tapped.
            const bool inPanel = w.engine.find("item_2_" + std::to_string(i->getIndex()));
            EXPECT_EQ(!i->lockClick, inPanel) << i->getIndex();
        }
    };
    collect();
    // Finding the four asked items burns their entries away and brings four new ones.
    for (int batch = 2; batch <= 3; ++batch) {
        // The batch is gathered before anything is destroyed, so the loop below finds these four
        // and none that are unlocked as a result.
        std::vector<Item*> asked4;
        for (auto* i : w.engine.findAllByType<Item>()) {
            if (!i->lockClick) asked4.push_back(i);
        }
        ASSERT_EQ(asked4.size(), 4u);
        for (auto* i : asked4) i->destroy();
        w.engine.loop().runSeconds(1.2);
        EXPECT_EQ(activeEntries(w.engine), 4) << batch;
        collect();
    }
    // The set drops repeated indices, so a size of 12 after three batches of four means that no
    // item was asked for twice and none was left out.
    EXPECT_EQ(asked.size(), 12u);
    EXPECT_TRUE(level.items_1.empty());
    level.initializeItems();  // the third find batch of a 12-item level finds nothing
    EXPECT_EQ(activeEntries(w.engine), 4);
}

// A draw needs at least four items left. Thirteen go to 9, 5 and 1, and a further call leaves the
// last one where it is.
TEST(LevelBatches, ThirteenItemsLeaveFiveAfterTheEighthFindAndFourAreDrawn) {
    LevelWorld w;
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(13, false, "")));
    Level& level = w.open(1);
    level.initializeItems();
    level.initializeItems();
    ASSERT_EQ(level.items_1.size(), 5u);
    level.initializeItems();
    EXPECT_EQ(level.items_1.size(), 1u);
    EXPECT_EQ(level.items_2.size(), 1u);
    // The two lists stay paired: the one left is an item and its own entry.
    EXPECT_EQ(level.items_1[0]->getComponent<Item>()->getIndex(),
              level.items_2[0]->getComponent<Item_panel>()->getIndex());
    // The leftover is not asked for, so it has to stay locked; otherwise it could be found without
    // an entry in the panel.
    EXPECT_TRUE(level.items_1[0]->getComponent<Item>()->lockClick);
    level.initializeItems();
    EXPECT_EQ(level.items_1.size(), 1u);
}

TEST(LevelBatches, AnActivatedEntryBurnsInFromOneToZeroInAboutASecond) {
    LevelWorld w;
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, false, "")));
    Level& level = w.open(1);
    level.initializeItems();
    auto* entry = w.engine.findAllByType<Item_panel>().front();
    EXPECT_EQ(entry->burn(), 1);
    w.engine.loop().runSeconds(0.5);
    // Halfway through a burn of about one second the value should be near 0.5. The wide limits
    // allow for frame steps and small differences in speed.
    EXPECT_GT(entry->burn(), 0.3f);
    EXPECT_LT(entry->burn(), 0.7f);
    w.engine.loop().runSeconds(0.6);
    // After 1.1 s the value must be exactly 0, so the last step has to be held at the end of the
    // range instead of running below it.
    EXPECT_EQ(entry->burn(), 0);
    EXPECT_EQ(entry->material()->getFloat("_Destroyer_Value_1", -1), 0);

    // Burning out removes the entry.
    const std::string name = entry->object()->name();
    // The name is copied beforehand because the entry no longer exists when the burn ends, and the
    // pointer must not be used after that.
    entry->destroy();
    w.engine.loop().runSeconds(1.2);
    EXPECT_FALSE(w.engine.find(name));
}

// ---------------------------------------------------------------- zoom

TEST(LevelZoom, PinchIsClampedAndOnlyPinchingInDrawsThePictureBack) {
    LevelWorld w;
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, false, "")));
    Level& level = w.open(1);
    engine::Object& content = *level.image1->object();

    // Fingers apart by 100 px per frame: +0.5 each frame, up to 2.
    const struct {
        // The zoom changes by 0.005 per pixel and is held between 1 and 2. From 1, +100 gives 1.5
        // and then 2, a third +100 stays at 2, -60 takes off 0.3 for 1.7, and -1000 stops at 1.
        float amount;
        float zoom;
    } steps[] = {{100, 1.5f}, {100, 2}, {100, 2}, {-60, 1.7f}, {-1000, 1}};
    bool moved = false;
    for (const auto& s : steps) {
        // The position is put back before each step, so the pull towards the origin is measured
        // from the same distance, sqrt(200² + 80²) or about 215.
        engine::setLocalPositionXY(content, {200, -80});
        w.harness.backend.input().pinch(s.amount);
        w.engine.loop().runFrame();
        EXPECT_NEAR(level.zoom.x, s.zoom, 1e-4) << s.amount;
        EXPECT_NEAR(level.zoom.y, s.zoom, 1e-4) << s.amount;
        EXPECT_EQ(level.zoom.z, 1);
        EXPECT_EQ(content.transform().localScale(), level.zoom);
        const engine::Vec3 p = content.transform().localPosition();
        if (s.amount > 0) {
            EXPECT_EQ(p.x, 200);
            EXPECT_EQ(p.y, -80);
        } else {
            moved = true;
            const float along = std::sqrt(p.x * p.x + p.y * p.y);
            const float expected =
                std::max(0.0f, std::sqrt(200.f * 200 + 80.f * 80) + 18 * s.amount);
            // The pull is 18 units per pixel and stops at the origin: for -60 it is 1080, more
            // than the 215 available, so the expected distance is 0.
            EXPECT_NEAR(along, expected, 0.05) << s.amount;
        }
        EXPECT_FALSE(level.SR_image1->enabled());  // two touches
    }
    // Guards the table itself: without a negative amount the branch that checks the pull would not
    // run.
    EXPECT_TRUE(moved);

    // One finger gives the picture back to the scroll view.
    w.harness.backend.input().press(300, 300);
    w.engine.loop().runFrame();
    EXPECT_TRUE(level.SR_image1->enabled());
    w.harness.backend.input().release(300, 300);
}

TEST(LevelZoom, TwoRealFingersMovingTogetherZoomOut) {
    LevelWorld w;
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, false, "")));
    Level& level = w.open(1);
    // Starts at the upper limit, because zooming out from 1 would be held at 1 and show nothing.
    level.zoom = {2, 2, 1};
    auto& b = w.harness.backend;
    b.input().press(400, 360, 1);
    b.input().press(600, 360, 2);
    // This frame gives the two touches a starting distance of 200 px. The next frame sees 160, so
    // the change is -40 * 0.005 = -0.2, from 2 to 1.8.
    w.engine.loop().runFrame();
    b.input().move(420, 360, 1);
    b.input().move(580, 360, 2);  // 40 px closer
    w.engine.loop().runFrame();
    EXPECT_NEAR(level.zoom.x, 1.8f, 1e-4);
    EXPECT_FALSE(level.SR_image1->enabled());
}

// ---------------------------------------------------------------- sound

TEST(LevelMusic, NeverRepeatsTheTrackOfThePreviousLevel) {
    // Tracks run from 1 to 4. The value 0 matches none of them, so that round checks only that the
    // drawn track is in range.
    for (int last = 0; last <= 4; ++last) {
        LevelWorld w;
        // A level that can be read: only such a level starts and plays its music.
        ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, false, "")));
        // Has to be set before open(), since the level draws its track while it starts and then
        // stores the new number in the same place.
        game::Level_Manager::setLastMusic(last);
        Level& level = w.open(1);
        const int track = game::Level_Manager::getLastMusic();
        EXPECT_NE(track, last);
        EXPECT_GE(track, 1);
        EXPECT_LE(track, 4);
        ASSERT_TRUE(level.music_source->clip) << last;
        EXPECT_EQ(level.music_source->clip->name(), "sounds/music" + std::to_string(track));
        // Silent during the title: the update pauses it.
        EXPECT_TRUE(level.music_source->isPaused());
        w.runUntilPlaying();
        w.engine.loop().runFrame();
        EXPECT_FALSE(level.music_source->isPaused());
        EXPECT_TRUE(level.music_source->isPlaying());
    }
}

TEST(LevelMusic, SettingsGateMusicAndSounds) {
    LevelWorld w;
    w.store.setInt("enable_music", 0);
    w.store.setInt("enable_sounds", 0);
    game::Level_Manager::setLastMusic(2);
    Level& level = w.open(1);
    EXPECT_NE(game::Level_Manager::getLastMusic(), 2);  // drawn even when off
    EXPECT_FALSE(level.music_source->clip);
    // Opening a level may already have played something, so the checks compare against this count
    // and not against zero.
    const auto played = w.harness.backend.headlessAudio().played().size();
    level.playSoundByName("find_sound", 0.5f);
    EXPECT_EQ(w.harness.backend.headlessAudio().played().size(), played);
    // The setting is changed while the level is open and the next call obeys it, so
    // playSoundByName() must read it each time instead of keeping the value from the start.
    w.store.setInt("enable_sounds", 1);
    level.playSoundByName("find_sound", 0.5f);
    EXPECT_EQ(w.harness.backend.headlessAudio().played().size(), played + 1);
}

// ---------------------------------------------------------------- start

TEST(LevelStart, InterstitialFromLevelSixOnAndHintCountShown) {
    // Levels 5 and 6 lie on either side of the limit, and 120 shows that a later level still makes
    // a single request.
    const struct {
        int level;
        int requests;
    } cases[] = {{5, 0}, {6, 1}, {120, 1}};
    for (const auto& c : cases) {
        LevelWorld w;
        testsupport::FakeAdverts ads;
        // Stored before open(), because the level copies the count into its text as it starts.
        w.store.setInt("countHints", 4);
        Level& level = w.open(c.level);
        EXPECT_EQ(ads.interstitials, c.requests) << c.level;
        EXPECT_EQ(level.countHints_text->text(), "4");
    }
    LevelWorld w;  // no coordinator in the process: the step is skipped
    w.open(6);
    EXPECT_FALSE(w.harness.logged("ERROR"));
}

TEST(LevelStart, StopsTheMenuMusicThatSurvivedTheMenus) {
    LevelWorld w;
    engine::Object* intro = w.engine.createObject("AudioIntroController");
    // A persistent object outlives a scene change, so loading the level does not silence it and
    // the level has to stop the source itself.
    intro->setPersistent(true);
    auto* source = intro->addComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::load(w.engine, "sounds/menu_music");
    // This check and the one for isPlaying() below keep the final expectation honest: a source
    // that had no clip or had not started would pass it without the level doing anything.
    ASSERT_TRUE(source->clip);
    source->play();
    ASSERT_TRUE(source->isPlaying());
    w.open(1);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
