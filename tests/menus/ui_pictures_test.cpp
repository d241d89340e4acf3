// The UI kit's picture cache: every element showing a picture shares one
// sprite and texture, so they draw in one batch, and nothing outlives the
// elements that show it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/EventSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/ui/Canvas.h"
#include "game/ui/MenuKit.h"
#include "game/ui/SceneKit.h"
#include "game/ui/UiPictures.h"
#include "tests/support/engine_harness.h"

namespace {

using game::ui::uiPictures;

TEST(UiPictures, ElementsShowingOnePictureShareItsTextureAndDrawInOneBatch) {
    enginetest::EngineHarness h;
    engine::installUi(h.engine);
    engine::installRenderSystems(h.engine);
    engine::Object* canvas = game::ui::canvas(h.engine, "Canvas");
    for (int k = 0; k < 3; ++k) {
        engine::Object* o = game::kit::element(*canvas, "star", {-200.0f + 200 * k, 0}, {96, 96});
        game::kit::image(*o, game::kit::uiSprite("star_full"));
    }
    // The fourth star comes through menukit::sprite rather than kit::uiSprite. One texture and one
    // draw call for all four elements then show that both kits reach the same cache entry.
    engine::Object* o = game::kit::element(*canvas, "menu_star", {0, 200}, {96, 96});
    game::kit::image(*o, game::menukit::sprite("star_full"));
    h.engine.loop().runFrame();
    EXPECT_EQ(h.backend.headlessRenderer().textureCount(), 1);
    EXPECT_EQ(h.backend.renderer().drawCallsLastFrame(), 1);
    // Pictures are counted, not the elements showing them: four images, one picture.
    EXPECT_EQ(uiPictures().inUse(), 1u);
}

TEST(UiPictures, APictureGoesWithTheLastElementShowingIt) {
    auto first = game::kit::uiSprite("panel_dialog");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(game::kit::uiSprite("panel_dialog"), first);
    // This is the last reference: the copy returned for the comparison above ended with its
    // statement. Holding another copy here would keep the count at 1.
    first.reset();
    EXPECT_EQ(uiPictures().inUse(), 0u);
    // Shown again: decoded anew.
    EXPECT_NE(game::kit::uiSprite("panel_dialog"), nullptr);
}

TEST(UiPictures, HoverFacesAreLighterCopiesOfTheirOwn) {
    const game::menukit::Faces f = game::menukit::faces("btnBack1", "btnBack2");
    ASSERT_NE(f.normal, nullptr);
    ASSERT_NE(f.hover, nullptr);
    EXPECT_NE(f.hover, f.normal);
    EXPECT_EQ(f.hover->name, "btnBack1_hover");
    // A second call must hand out the same hover copy instead of making a new one.
    EXPECT_EQ(game::menukit::faces("btnBack1", "btnBack2").hover, f.hover);
    // The normal, pressed and hover faces held by f make three; the repeated faces() call added
    // none.
    EXPECT_EQ(uiPictures().inUse(), 3u);
}

TEST(UiPictures, AMissingPictureIsNullAndAPressedFaceFallsBackToNormal) {
    EXPECT_EQ(game::kit::uiSprite("no_such_picture"), nullptr);
    // Asked twice, because a miss must not leave an entry that the second lookup would return.
    EXPECT_EQ(game::kit::uiSprite("no_such_picture"), nullptr);
    const game::menukit::Faces f = game::menukit::faces("btnBack1", "no_such_picture");
    EXPECT_EQ(f.pressed, f.normal);
}

TEST(UiPictures, PreloadedPicturesAreTheOnesTheKitHandsOut) {
    const game::ui::Preloaded kept =
        game::menukit::preload({"lock", "no_such_picture"}, {"button_wide_green"});
    // Three names give two entries: the missing picture is left out rather than kept as null, so
    // the hover face moves up to index 1, after the plain pictures.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(game::menukit::sprite("lock"), kept[0]);
    EXPECT_EQ(uiPictures().hover("button_wide_green"), kept[1]);
    // Already in use: nothing to decode again.
    EXPECT_TRUE(game::menukit::preload({"lock"}, {}).empty());
}

}  // namespace
