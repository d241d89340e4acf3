// Images beneath large opaque pictures are drawn around them (or not at all),
// so no pixel is filled twice for nothing; the screen shows the same.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "tests/ui/ui_test_util.h"

namespace {

using namespace engine;

// Makes an 8 x 8 sprite that is opaque apart from its first pixel, which takes the given alpha.
// With 255 the whole picture is opaque; with 254 a single pixel is not, which is enough to rule it
// out as a cover. Every call creates a new texture, so quads can be told apart by texture id.
std::shared_ptr<Sprite> picture(std::uint8_t alpha) {
    platform::Image img;
    img.width = img.height = 8;
    img.rgba.assign(8 * 8 * 4, 200);
    // Alpha is the fourth byte of each RGBA pixel, hence the start at 3 and the step of 4. This
    // has to run before the first pixel's alpha is set below.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    img.rgba[3] = alpha;  // one pixel's alpha decides whether the picture is opaque
    return Sprite::create(Texture::create(std::move(img)));
}

// A background stretched over the whole canvas, and a 400 x 200 picture added after it and
// therefore drawn on top. Tests change one of the two and look at which quads of the background
// remain.
struct Occlusion : uitest::UiTest {
    Occlusion() {
        installRenderSystems(e);
        back = box(canvas, "background", {0, 0}, {0, 0}, false);
        stretchToParent(*back);
        back->getComponent<Image>()->sprite = picture(255);
        front = box(canvas, "picture", {100, 50}, {400, 200}, false);
        front->getComponent<Image>()->sprite = picture(255);
    }
    // The quads of the background's picture in the next frame.
    std::vector<DrawQuad> backgroundQuads() {
        // The frame must run first, since the quads read below are those of the last frame drawn.
        e.loop().runFrame();
        const TextureId id = back->getComponent<Image>()->sprite->texture->id(e.renderer());
        std::vector<DrawQuad> out;
        for (const DrawQuad& q : h.backend.headlessRenderer().lastFrameQuads())
            if (q.texture == id) out.push_back(q);
        return out;
    }
    // Multiplies the width from corner 0 to 1 by the height from corner 0 to 3. This is exact for
    // upright quads; a slightly turned one comes out a little small.
    static float area(const DrawQuad& q) {
        return std::abs((q.corners[1].x - q.corners[0].x) * (q.corners[3].y - q.corners[0].y));
    }
    Object* back = nullptr;
    Object* front = nullptr;
};

// A fresh scene of its own for each row of a table.
struct OcclusionScene : Occlusion {
    // GoogleTest declares TestBody pure virtual, so this empty override is what lets a scene be
    // created as a plain local object.
    void TestBody() override {}
};

TEST_F(Occlusion, AnImageBeneathAnOpaquePictureIsDrawnAroundIt) {
    std::vector<DrawQuad> quads = backgroundQuads();
    // The cover touches no edge of the screen, so what is left of the background around it takes
    // four upright rectangles.
    ASSERT_EQ(quads.size(), 4u);
    float total = 0;
    for (const DrawQuad& q : quads) {
        total += area(q);
        // Each piece shows its own part of the picture: texture coordinates
        // follow the framebuffer position.
        for (const QuadVertex& c : q.corners) {
            EXPECT_NEAR(c.u, c.x / 1280, 1e-5);
            EXPECT_NEAR(c.v, c.y / 720, 1e-5);
        }
    }
    // 921600 - 80000 = 841600. Overlapping pieces would push the sum above this, and a gap between
    // them would pull it below.
    EXPECT_FLOAT_EQ(total, 1280 * 720 - 400 * 200);
}

TEST_F(Occlusion, AWhollyCoveredImageIsNotDrawn) {
    // Centred at (740, 410) on the screen, this spans x -260 to 1740 and y -90 to 910, beyond all
    // four edges.
    front->transform().rect().sizeDelta = {2000, 1000};
    EXPECT_TRUE(backgroundQuads().empty());
}

// Not a fixture test: UI systems draw every live engine's canvases, so each
// row's scene must be the only one alive.
TEST(OcclusionTable, NothingIsCutUnlessTheCoverIsSurelyOpaqueAndBothAreUpright) {
    struct Case {
        const char* what;
        std::function<void(OcclusionScene&)> change;
    };
    const Case cases[] = {
        {"translucent colour",
         [](OcclusionScene& t) { t.front->getComponent<Image>()->color.a = 0.9f; }},
        {"a see-through pixel",
         [](OcclusionScene& t) { t.front->getComponent<Image>()->sprite = picture(254); }},
        {"an alpha group",
         [](OcclusionScene& t) { t.front->addComponent<AlphaGroup>()->alpha = 0.99f; }},
        {"a fading cover",
         [](OcclusionScene& t) { t.front->getComponent<Image>()->crossFadeAlpha(0.5f, 0, false); }},
        {"a turned cover", [](OcclusionScene& t) { t.front->transform().setLocalRotation(10); }},
        {"a turned background", [](OcclusionScene& t) { t.back->transform().setLocalRotation(1); }},
        {"an effect on the background",
         [](OcclusionScene& t) {
             t.back->getComponent<Image>()->material = std::make_shared<Material>(
                 "erase", Effect::CircleErase, std::vector<std::string>{"_Size"});
         }},
        {"an erasing cover",
         [](OcclusionScene& t) {
             // The cover's sprite is still fully opaque here, so the effect alone has to prevent
             // the cut.
             t.front->getComponent<Image>()->material = std::make_shared<Material>(
                 "erase", Effect::CircleErase, std::vector<std::string>{"_Size"});
         }},
        {"a cover beneath it", [](OcclusionScene& t) { t.front->setSiblingIndex(0); }},
        {"a tiny cover",
         [](OcclusionScene& t) {
             // 40 x 20 is 800 of 921600 units, less than a thousandth of the screen: cutting would
             // add quads and save almost no filling.
             t.front->transform().rect().sizeDelta = {40, 20};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop body, so the scene is destroyed before the next row builds its
        // own.
        OcclusionScene t;
        c.change(t);
        std::vector<DrawQuad> quads = t.backgroundQuads();
        ASSERT_EQ(quads.size(), 1u);
        // The 2% margin is for the turned background, whose measured sides shrink by the cosine of
        // 1 degree. It is about 18400 units, well below the 80000 that a cut would remove.
        EXPECT_NEAR(Occlusion::area(quads[0]), 1280 * 720, 1280 * 720 * 0.02);
    }
}

TEST_F(Occlusion, AClearOverlayIsNotSentToTheRenderer) {
    // Draws a black texture with an adjustable alpha on every GUI pass. The texture belongs to
    // this component, so its id picks out the overlay's quads.
    struct Overlay : Component {
        float alpha = 0;
        std::shared_ptr<Texture> black = Texture::solid({0, 0, 0, 1});
        void onGUI(Gui& gui) override {
            gui::drawTexture(engine(), gui, *black, {0, 0, 0, alpha}, 0);
        }
    };
    auto* overlay = e.createObject("fader")->addComponent<Overlay>();
    e.loop().runFrame();
    const TextureId id = overlay->black->id(e.renderer());
    auto count = [&] {
        int n = 0;
        for (const DrawQuad& q : h.backend.headlessRenderer().lastFrameQuads())
            n += q.texture == id;
        return n;
    };
    EXPECT_EQ(count(), 0);
    // Barely visible is still visible: the quad may be left out at alpha 0 but not at 0.01.
    overlay->alpha = 0.01f;
    e.loop().runFrame();
    EXPECT_EQ(count(), 1);
}

}  // namespace
