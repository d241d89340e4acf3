// The finish of the level screens: what the player sees of a win, the pause,
// the last seconds and a miss, and the sparks of the title and the hint marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/core/Keys.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "platform/store/Store.h"
#include "tests/support/level_fixture.h"

using game::Item;
using game::Level;
using leveltest::askedItems;
using leveltest::findUntil;
using leveltest::LevelWorld;
using leveltest::playing;

namespace {

// Takes a point with y up, as screenCentreOf() gives it, and turns it over for the input, which
// counts y down on a screen 720 pixels high. The frame delivers the tap and also takes 1/60 s off
// a running countdown.
void tapAt(LevelWorld& w, engine::Vec2 p) {
    w.harness.backend.input().tap(p.x, 720 - p.y);
    w.engine.loop().runFrame();
}

// Quads of the last frame drawn with the texture of `object`'s image or
// particle system.
int quadsOf(LevelWorld& w, engine::TextureId id) {
    // Goes by the texture alone, so objects that share one are counted together. A check for one
    // object's quads needs the others with that texture to be off the screen.
    int n = 0;
    for (const auto& q : w.harness.backend.headlessRenderer().lastFrameQuads())
        n += q.texture == id;
    return n;
}

TEST(LevelFinish, AfterAWinTheItemsNobodyFoundBlurAndDimWithThePicture) {
    LevelWorld w;
    // Twelve finds win, so 16 items leave four that nobody found.
    playing(w, 16);
    findUntil(w, 12);
    w.engine.loop().runSeconds(1.5);
    auto* head = w.engine.find("ImageHead")->getComponent<engine::Image>();
    const float headWidth = engine::rectSize(*head->object()).x;
    const float fade = head->material->getFloat("_SpriteFade", 9);
    const float blur = head->material->getFloat("_Blur_Intensity_1", 0);
    ASSERT_LT(fade, 0.6f);

    int unfound = 0, found = 0;
    for (Item* item : w.engine.findAllByType<Item>()) {
        auto* face = item->getComponent<engine::Image>();
        // The material tells the two groups apart: a found item keeps wearing its own erase
        // material, while an unfound one has been given a blur material.
        if (face->material.get() == item->material()) {
            ++found;  // erased, with its erase material still on
            EXPECT_LT(item->material()->getFloat(item->eraseProperty(), 1), 0);
            continue;
        }
        ++unfound;
        ASSERT_EQ(face->material->effect(), engine::Effect::BlurFade);
        EXPECT_FLOAT_EQ(face->material->getFloat("_SpriteFade", 9), fade);
        // As far on the screen as the picture's blur.
        const float width = engine::rectSize(*item->object()).x;
        // The intensity is relative to the width of the image, so the products are compared and
        // not the values. An item a tenth as wide as the picture needs ten times its intensity to
        // look equally blurred.
        EXPECT_NEAR(face->material->getFloat("_Blur_Intensity_1", 0) * width, blur * headWidth,
                    1e-3f * blur * headWidth);
    }
    EXPECT_EQ(found, 12);
    EXPECT_EQ(unfound, 4);
}

TEST(LevelFinish, PausedThePictureLiesUnderAnOpaqueCardWithADrawnSymbol) {
    LevelWorld w;
    Level& level = playing(w);
    const engine::TextureId picture = w.engine.find("ImageHead")
                                          ->getComponent<engine::Image>()
                                          ->sprite->texture->id(w.engine.renderer());
    w.engine.loop().runFrame();
    // The picture is a single quad in play, which gives the 0 during the pause and the 1 after it
    // their meaning.
    EXPECT_EQ(quadsOf(w, picture), 1);

    level.buttonPause();
    w.engine.loop().runSeconds(0.5);
    engine::Object* cover = w.engine.find("pause_cover");
    ASSERT_TRUE(cover);
    const engine::RectF card = engine::worldRect(*cover);
    const engine::RectF view = engine::worldRect(*w.engine.find("SR_image1"));
    // The card has to reach past the view on all four sides. A gap at one edge, or an alpha below
    // 1, would let the player study the picture while the clock stands still.
    EXPECT_LE(card.x, view.x);
    EXPECT_LE(card.y, view.y);
    EXPECT_GE(card.x + card.w, view.x + view.w);
    EXPECT_GE(card.y + card.h, view.y + view.h);
    EXPECT_EQ(cover->getComponent<engine::Image>()->drawColor().a, 1);
    EXPECT_EQ(quadsOf(w, picture), 0);  // nothing of it reaches the screen

    engine::Object* icon = w.engine.find("pause_icon");
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->getComponent<engine::Text>());
    auto* symbol = icon->getComponent<engine::Image>();
    ASSERT_TRUE(symbol && symbol->sprite);

    level.buttonPause();
    w.engine.loop().runSeconds(0.5);
    EXPECT_EQ(quadsOf(w, picture), 1);
}

TEST(LevelFinish, TheCountdownTurnsRedAndPulsesInItsLastTenSeconds) {
    LevelWorld w;
    Level& level = playing(w);
    engine::Object* timer = w.engine.find("Timer");
    const engine::Color normal = level.timer_game->color;
    // One frame takes this to about 10.48, still above ten, so neither colour nor scale may change
    // yet.
    level.round.timer = 10.5f;
    w.engine.loop().runFrame();
    EXPECT_EQ(level.timer_game->color, normal);
    EXPECT_FLOAT_EQ(timer->transform().localScale().x, 1);

    level.round.timer = 10.01f;
    w.engine.loop().runFrames(2);  // ticks over to 9.98: the pulse's peak
    EXPECT_NE(level.timer_game->color, normal);
    EXPECT_EQ(level.timer_game->color.r, 1);
    const float peak = timer->transform().localScale().x;
    EXPECT_GT(peak, 1.1f);
    // The clock is now near 9.5, with no new second begun, so the scale must have come down from
    // its peak without a new pulse.
    w.engine.loop().runSeconds(0.5);
    const float settled = timer->transform().localScale().x;
    EXPECT_LT(settled, peak);
    EXPECT_GE(settled, 1);

    // Paused, the countdown and its pulse rest.
    level.buttonPause();
    w.engine.loop().runSeconds(0.3);
    // Two readings within the pause are compared, not one reading with 1, because the pulse may
    // rest at whatever scale it had when the pause began.
    const float resting = timer->transform().localScale().x;
    w.engine.loop().runSeconds(0.3);
    EXPECT_FLOAT_EQ(timer->transform().localScale().x, resting);
}

TEST(LevelFinish, AMissLeavesAShortMarkWhereTheTapLandedOnThePicture) {
    LevelWorld w;
    Level& level = playing(w);
    engine::Canvas::forceUpdateCanvases(w.engine);
    auto centre = engine::screenCentreOf(*w.engine.find("ImageHead"));
    ASSERT_TRUE(centre);
    const engine::Vec2 beside{centre->x + 40, centre->y + 250};  // above the fixture's items
    tapAt(w, beside);
    EXPECT_NEAR(level.round.timer, 135 - 3, 0.1);
    engine::Object* mark = w.engine.find("miss_mark(Clone)");
    ASSERT_TRUE(mark);
    // The mark hangs in the area that holds the items' find effects, not in the fixed part of the
    // screen.
    EXPECT_EQ(mark->parent(), w.engine.find("x_y_to_0"));
    auto at = engine::screenCentreOf(*mark);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, beside.x, 1);
    EXPECT_NEAR(at->y, beside.y, 1);
    // A mark that took taps would swallow the next one at the same spot.
    EXPECT_FALSE(mark->getComponent<engine::Image>()->raycastTarget);
    w.engine.loop().runSeconds(0.7);
    EXPECT_FALSE(w.engine.find("miss_mark(Clone)"));
}

TEST(LevelFinish, TheTitleSparksAndTheHintMarkersGlintsReachTheScreen) {
    LevelWorld w;
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, false, "")));
    // Opened without waiting for play, so the title is still on the screen.
    w.open(1);
    w.engine.loop().runSeconds(0.5);
    auto* title = w.engine.find("sparks")->getComponent<engine::ParticleSystem>();
    ASSERT_TRUE(title->inUiSpace());
    ASSERT_GT(title->particleCount(), 0);
    ASSERT_TRUE(title->texture);
    // The id is taken from the title's sparks and used again for the marker below, since both draw
    // the same texture.
    const engine::TextureId dot = title->texture->id(w.engine.renderer());
    EXPECT_GT(quadsOf(w, dot), 0);

    w.runUntilPlaying();
    w.engine.loop().runSeconds(2);  // the title's sparks have faded away
    // This zero matters for the end of the test: quads with this texture that appear later can
    // come only from the hint marker.
    EXPECT_EQ(quadsOf(w, dot), 0);
    // Stocks the player's hints before showHint() is called.
    platform::defaultStore().setInt(game::keys::countHints, 3);
    w.level->showHint();
    w.engine.loop().runSeconds(0.5);
    engine::Object* marker = w.engine.find("hint(Clone)");
    ASSERT_TRUE(marker);
    auto* glints = marker->getComponent<engine::ParticleSystem>();
    ASSERT_TRUE(glints);
    EXPECT_TRUE(glints->inUiSpace());
    EXPECT_GT(glints->particleCount(), 0);
    EXPECT_GT(quadsOf(w, dot), 0);
}

}  // namespace
