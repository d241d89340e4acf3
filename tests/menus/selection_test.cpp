// The level selection: the build, what a cell shows, the scroll position,
// taps on cells and the way back.
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/menus/Popups.h"
#include "platform/files/Files.h"
#include "tests/menus/menu_world.h"

namespace {

using menutest::MenuWorld;

// Cells are added in level order, so level 1 is child 0. The cell must already be built.
engine::Object& cell(game::Select_level& s, int level) {
    return *s.scroll_content->child(level - 1);
}

// The marker for a missing object or text differs from an empty string, so a cell without a label
// can't pass for one with a blank label.
std::string textOf(engine::Object* o) {
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// The tests rely on the order of a cell's children: 0 is the preview, 1 the name, 2 the holder of
// the time text, 3 to 5 the stars and 6 the lock.
int starsShown(engine::Object& c) {
    int n = 0;
    for (int k = 3; k <= 5; ++k) n += c.child(k)->activeSelf();
    return n;
}

TEST(Selection, TheListIsBuiltOneCellAFrameBehindTheProgressBar) {
    MenuWorld w;
    game::Select_level& s = w.openSelection();
    EXPECT_EQ(s.scroll_content->childCount(), 1);  // the first cell comes at once
    EXPECT_FALSE(s.scroll_view->activeSelf());
    w.engine.loop().runFrame();
    EXPECT_EQ(s.scroll_content->childCount(), 2);
    // The bar shows the built share of the list: two cells of 120, about 0.017.
    EXPECT_NEAR(s.load_line->value(), 2.0f / 120, 1e-6);
    w.runUntilBuilt();
    EXPECT_EQ(s.scroll_content->childCount(), 120);
    EXPECT_TRUE(s.scroll_view->activeSelf());
    EXPECT_TRUE(s.scrollBar->activeSelf());
    EXPECT_FALSE(s.load_line->object()->activeSelf());
    // The content is exactly as tall as the column of cells.
    EXPECT_NEAR(engine::rectSize(*s.scroll_content).y, 170 * 120, 1);
}

TEST(Selection, CellsShowNamesTimesStarsAndLocksFromTheStore) {
    MenuWorld w;
    ASSERT_TRUE(menutest::writeLevelWithPreview(1, "level_fixture"));
    ASSERT_TRUE(menutest::writeLevelWithPreview(2));
    // A stored 0 unlocks a level, while a missing key leaves it locked, as the rows for levels 3
    // and 120 show.
    w.store.setInt(game::levelLockKey(1), 0);
    w.store.setInt(game::levelLockKey(2), 0);
    w.store.setInt(game::levelScoreKey(2), 40);
    // Level 3 has a score but neither an archive nor a lock key, so its time and stars must come
    // from the store alone. Its 100 seconds read 01:40 and earn one star, where the 40 seconds of
    // level 2 read 00:40 and earn three.
    w.store.setInt(game::levelScoreKey(3), 100);
    game::Select_level& s = w.openSelection();
    w.runUntilBuilt();

    struct Row {
        int level;
        std::string name, time;
        int stars;
        bool locked;
    };
    const std::vector<Row> rows = {
        {1, "1. THE FIXTURE ROOM", "--:--", 0, false},
        {2, "2. ", "00:40", 3, false},  // a present level whose name has no term
        {3, "3. level_not_loaded", "01:40", 1, true},
        {120, "120. level_not_loaded", "--:--", 0, true},
    };
    for (const Row& r : rows) {
        engine::Object& c = cell(s, r.level);
        EXPECT_EQ(c.getComponent<game::Item_level>()->getIndex(), r.level);
        EXPECT_EQ(textOf(c.child(1)), r.name) << r.level;
        EXPECT_EQ(textOf(c.child(2)->child(0)), r.time) << r.level;
        EXPECT_EQ(starsShown(c), r.stars) << r.level;
        EXPECT_EQ(c.child(6)->activeSelf(), r.locked) << r.level;
        EXPECT_EQ(c.getComponent<engine::Button>()->interactable(), !r.locked) << r.level;
    }
    EXPECT_TRUE(cell(s, 1).child(0)->getComponent<engine::Image>()->sprite);
    EXPECT_FALSE(cell(s, 3).child(0)->getComponent<engine::Image>()->sprite);
}

TEST(Selection, PreviewsAreReadOncePerProcessAndOutliveTheirArchive) {
    MenuWorld w;
    ASSERT_TRUE(menutest::writeLevelWithPreview(1));
    w.store.setInt(game::levelLockKey(1), 0);
    game::Select_level& first = w.openSelection();
    w.runUntilBuilt();
    auto sprite = cell(first, 1).child(0)->getComponent<engine::Image>()->sprite;
    ASSERT_TRUE(sprite);

    // With the archive gone, the second visit can only show the picture kept from the first. The
    // name isn't kept, so the cell falls back to the text for a level that is not loaded.
    platform::remove(game::Level_Manager::archivePath(1));
    game::Select_level& second = w.openSelection();
    w.runUntilBuilt();
    engine::Object& c = cell(second, 1);
    EXPECT_EQ(c.child(0)->getComponent<engine::Image>()->sprite, sprite);
    EXPECT_EQ(textOf(c.child(1)), "1. level_not_loaded");

    // Its tap explains instead of opening the level.
    c.getComponent<engine::Button>()->click();
    w.engine.loop().runFrame();
    engine::Object* popup = w.engine.find("message(Clone)");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->parent(), w.engine.find("Canvas"));
    auto* message = popup->getComponent<game::Message>();
    EXPECT_EQ(message->txt->text(), "level_not_loaded_check_settings");
    message->btnOK();
    // Leaves the message time to close, since it need not be gone in the frame of the tap.
    w.engine.loop().runFrames(30);
    EXPECT_FALSE(w.engine.find("message(Clone)"));
    EXPECT_EQ(w.engine.scenes().sceneName(), "select_level");
}

TEST(Selection, TheListScrollsToTheLevelBeforeTheCurrentOne) {
    for (int current : {1, 2, 7, 120}) {
        MenuWorld w;
        // Set after the world is made, because its constructor puts the index back to 1, and
        // before the selection opens.
        game::Level_Manager::setIndex(current);
        game::Select_level& s = w.openSelection();
        w.runUntilBuilt();
        engine::Canvas::forceUpdateCanvases(w.engine);
        const float viewTop =
            engine::worldRect(*s.scroll_view).y + engine::worldRect(*s.scroll_view).h;
        // Level 7 puts level 6 at the top and level 120 puts 119 there. Level 1 has none before
        // it, so it stays at the top itself.
        const int topLevel = std::max(1, current - 1);
        const engine::RectF top = engine::worldRect(cell(s, topLevel));
        EXPECT_NEAR(top.y + top.h, viewTop, 1.5) << current;
    }
}

TEST(Selection, ATapOnAPresentUnlockedCellStartsItsLevelWithAShine) {
    MenuWorld w;
    ASSERT_TRUE(menutest::writeLevelWithPreview(2));
    w.store.setInt(game::levelLockKey(2), 0);
    game::Select_level& s = w.openSelection();
    w.runUntilBuilt();
    engine::Object& c = cell(s, 2);
    c.getComponent<engine::Button>()->click();
    // The index changes at once, while the level scene loads only after the shine has had time to
    // run.
    EXPECT_EQ(game::Level_Manager::getIndex(), 2);
    auto* face = c.getComponent<engine::Image>();
    ASSERT_TRUE(face->material);
    w.engine.loop().runFrames(20);
    // Twenty frames make about 19 steps of 0.05 from -1, which gives -0.05. The tolerance allows
    // one step more or less.
    EXPECT_NEAR(face->material->getFloat("_ShinyFX_Pos_1"), -1 + 19 * 0.05f, 0.06f);
    w.engine.loop().runSeconds(1.0);
    EXPECT_EQ(w.engine.scenes().sceneName(), "level");
}

TEST(Selection, LockedCellsIgnoreTapsThroughTheInputPath) {
    MenuWorld w;
    game::Select_level& s = w.openSelection();
    w.runUntilBuilt();
    // Goes through the pointer input rather than calling click() on the button, so the disabled
    // state of the locked cell takes part.
    ASSERT_TRUE(engine::tapObject(w.engine, cell(s, 2)));
    w.engine.loop().runFrames(5);
    // Level 2 has no archive either, so a tap that got through would bring up the message.
    EXPECT_FALSE(w.engine.find("message(Clone)"));
    w.engine.loop().runSeconds(1.2);
    EXPECT_EQ(w.engine.scenes().sceneName(), "select_level");
}

TEST(Selection, TheBackKeyDuringTheBuildStillLeavesForTheMenu) {
    MenuWorld w;
    w.openSelection();
    // Four cells are built by now, counting the one from opening the scene, so the key arrives in
    // mid-build.
    w.engine.loop().runFrames(3);
    w.harness.backend.input().back();
    w.engine.loop().runSeconds(0.9);
    // Leaving takes about a second: the selection is still up after 0.9 seconds and gone by 1.1.
    EXPECT_EQ(w.engine.scenes().sceneName(), "select_level");
    w.engine.loop().runSeconds(0.2);
    EXPECT_EQ(w.engine.scenes().sceneName(), "start_menu");
}

TEST(Selection, TheBackKeyClosesAnOpenMessageBeforeLeaving) {
    MenuWorld w;
    game::Select_level& s = w.openSelection();
    w.runUntilBuilt();
    // Child 5 is level 6, which is locked and has no archive. Calling the method directly goes
    // past the disabled button and brings up the message.
    s.scroll_content->child(5)->getComponent<game::Item_level>()->tryLoadLevel();
    w.engine.loop().runFrame();
    ASSERT_TRUE(w.engine.find("message(Clone)"));
    w.harness.backend.input().back();
    // Longer than the second that leaving takes, so a key press that closed the message and also
    // left the scene would show up here.
    w.engine.loop().runSeconds(1.2);
    EXPECT_FALSE(w.engine.find("message(Clone)"));
    EXPECT_EQ(w.engine.scenes().sceneName(), "select_level");
    w.harness.backend.input().back();
    w.engine.loop().runSeconds(1.2);
    EXPECT_EQ(w.engine.scenes().sceneName(), "start_menu");
}

TEST(Selection, TheWheelAndTheScrollBarMoveTheList) {
    MenuWorld w;
    game::Select_level& s = w.openSelection();
    w.runUntilBuilt();
    auto* scroll = s.scroll_view->getComponent<engine::ScrollView>();
    // The list opens at a place that depends on the current level, so the wheel is measured from
    // there and not from zero.
    const float start = engine::anchoredPosition(*s.scroll_content).y;
    const engine::RectF view = engine::worldRect(*s.scroll_view);
    const float x = view.x + view.w / 2, y = 720 - (view.y + view.h / 2);
    // The pointer has to be over the list for the wheel to scroll it.
    w.harness.backend.input().move(x, y);
    w.engine.loop().runFrame();
    w.harness.backend.input().pinch(-120);  // three wheel steps towards the user
    w.engine.loop().runFrames(2);
    // The content moves up by three units for each unit of the wheel delta, so 120 gives 360.
    EXPECT_NEAR(engine::anchoredPosition(*s.scroll_content).y, start + 360, 1);

    scroll->verticalScrollbar->setValue(0);  // the bottom of the list
    w.engine.loop().runFrame();
    engine::Canvas::forceUpdateCanvases(w.engine);
    const engine::RectF last = engine::worldRect(cell(s, 120));
    EXPECT_NEAR(last.y, view.y + 10, 12);  // the last card sits at the bottom edge
}

}  // namespace
