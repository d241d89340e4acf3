// The GL renderer under a private X server: pixels are checked by probes on
// the read-back frame, not against golden pictures.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend_sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "platform/image/Image.h"
#include "tests/render/render_window.h"

namespace {

using engine::Color;
using engine::DrawQuad;
using engine::Effect;
using engine::Material;

using rendertest::H;
using rendertest::quad;
using rendertest::W;
// The background of the test frames; kClearRgb is the same colour as bytes, so change the two
// together.
const Color kClear{0.1f, 0.2f, 0.3f, 1.0f};

struct Rgb {
    int r, g, b;
};

// Reads red, green and blue and drops alpha. Nothing here checks the range, so a probe must lie
// inside the image.
Rgb at(const platform::Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2]};
}

bool near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// 0.1 * 255 = 25.5, 0.2 * 255 = 51 and 0.3 * 255 = 76.5, with the halves rounded up.
const Rgb kClearRgb{26, 51, 77};

// Four quadrants of different colours, to see orientation and sampling.
platform::Image checker() {
    platform::Image img;
    img.width = img.height = 64;
    img.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &img.rgba[(y * 64 + x) * 4];
            bool right = x >= 32, bottom = y >= 32;
            p[0] = right ? 255 : 0;
            p[1] = bottom ? 255 : 0;
            // Blue marks only the top-left quadrant; the others come out red (top right), green
            // (bottom left) and yellow (bottom right). No two agree, so a mirrored, flipped or
            // turned texture shows up in the probes.
            p[2] = (!right && !bottom) ? 255 : 0;
            p[3] = 255;
        }
    return img;
}

class RenderTest : public rendertest::WindowTest {
  protected:
    // The window and its renderer are shared by the whole suite, so a test that creates textures
    // or changes a setting puts things back before it ends.
    engine::RenderBackend& r() { return window_->renderer(); }
    void begin() { r().beginFrame(window_->screenWidth(), window_->screenHeight(), kClear); }
    platform::Image end() {
        r().endFrame();
        return r().readPixels();
    }
};

TEST_F(RenderTest, FramebufferIsTheRequestedSizeAndClears) {
    EXPECT_EQ(window_->screenWidth(), W);
    EXPECT_EQ(window_->screenHeight(), H);
    begin();
    platform::Image img = end();
    ASSERT_EQ(img.width, W);
    ASSERT_EQ(img.height, H);
    EXPECT_TRUE(near(at(img, 0, 0), kClearRgb));
    EXPECT_TRUE(near(at(img, W - 1, H - 1), kClearRgb));
}

TEST_F(RenderTest, QuadsLandWhereTheyAreDrawnTopRowFirst) {
    engine::TextureId tex = r().createTexture(checker());
    ASSERT_NE(tex, 0u);
    begin();
    r().drawQuad(quad(0, 0, 100, 50, {1, 0, 0, 1}));  // top-left corner of the screen
    r().drawQuad(quad(600, 300, 200, 200, {1, 1, 1, 1}, tex));
    platform::Image img = end();
    // The red quad covers x 0 to 99 and y 0 to 49. The probes at x 110 and y 60 sit just outside,
    // so a quad drawn too large fails, and a frame read bottom row first would show background at
    // (10, 10).
    EXPECT_TRUE(near(at(img, 10, 10), {255, 0, 0}));
    EXPECT_TRUE(near(at(img, 110, 10), kClearRgb));
    EXPECT_TRUE(near(at(img, 10, 60), kClearRgb));
    // The texture's top-left quadrant (blue) shows at the quad's top-left.
    EXPECT_TRUE(near(at(img, 620, 320), {0, 0, 255}));
    // The quad spans 600 to 800 by 300 to 500. Each probe is 20 px in from two edges, so 180 px
    // across lands on texel 180 / 200 * 64 = 57, far from the seam at 32.
    EXPECT_TRUE(near(at(img, 780, 320), {255, 0, 0}));
    EXPECT_TRUE(near(at(img, 620, 480), {0, 255, 0}));
    EXPECT_TRUE(near(at(img, 780, 480), {255, 255, 0}));
    r().destroyTexture(tex);
}

TEST_F(RenderTest, ColourAlphaBlendsAndAdditiveAdds) {
    Material add("glow", Effect::Sprite);
    add.additive = true;
    begin();
    r().drawQuad(quad(0, 0, 200, 100, {0, 1, 0, 1}));
    r().drawQuad(quad(0, 0, 100, 100, {1, 0, 0, 0.5f}));          // half over green
    // Ordinary blending of an opaque red would hide the green and give {255, 0, 0}; only addition
    // gives yellow. The quad holds just a pointer to the material, so add must outlive the frame.
    r().drawQuad(quad(100, 0, 100, 100, {1, 0, 0, 1}, 0, &add));  // added to green
    platform::Image img = end();
    EXPECT_TRUE(near(at(img, 50, 50), {128, 128, 0}));
    EXPECT_TRUE(near(at(img, 150, 50), {255, 255, 0}));
}

TEST_F(RenderTest, ClippedQuadsDrawOnlyInsideTheirRectangle) {
    begin();
    DrawQuad q = quad(100, 100, 400, 400, {1, 1, 1, 1});
    q.clipped = true;
    // In screen pixels: x 200 to 300, y 150 to 200. All the probes lie inside the unclipped quad,
    // so background at three of them can only come from the clip.
    q.clip = {200, 150, 100, 50};
    r().drawQuad(q);
    platform::Image img = end();
    EXPECT_TRUE(near(at(img, 250, 175), {255, 255, 255}));
    EXPECT_TRUE(near(at(img, 150, 175), kClearRgb));  // left of the clip
    EXPECT_TRUE(near(at(img, 250, 120), kClearRgb));  // above it
    EXPECT_TRUE(near(at(img, 250, 230), kClearRgb));  // below it
}

TEST_F(RenderTest, BatchesBreakOnlyWhenTextureMaterialOrClipChange) {
    engine::TextureId a = r().createTexture(checker());
    engine::TextureId b = r().createTexture(checker());
    Material erase("erase", Effect::CircleErase, {"_CircleFade_Size_1"});
    Material erase2 = erase;  // same inputs: may share a batch with erase
    Material half("erase", Effect::CircleErase, {"_CircleFade_Size_1"});
    half.setFloat("_CircleFade_Size_1", 0.5f);

    struct Case {
        const char* name;
        int quads;
        std::function<DrawQuad(int)> make;
        int drawCalls;
    };
    const std::vector<Case> cases = {
        {"one texture", 500,
         [&](int i) {
             return quad(float(i % 40) * 32, float(i / 40) * 27, 128, 108, {1, 1, 1, 1}, a);
         },
         1},
        {"alternating textures", 10,
         [&](int i) {
             // Ten calls rather than two: quads are drawn in the order given, not sorted by
             // texture.
             return quad(0, 0, 8, 8, {1, 1, 1, 1}, i % 2 ? a : b);
         },
         10},
        {"colours differ, texture shared", 10,
         [&](int i) {
             return quad(0, 0, 8, 8, {i * 0.1f, 1, 1, 1}, a);
         },
         1},
        {"materials with equal inputs", 10,
         [&](int i) {
             // Two separate objects, so the renderer has to compare what the materials hold and
             // not their addresses.
             return quad(0, 0, 8, 8, {1, 1, 1, 1}, a, i % 2 ? &erase : &erase2);
         },
         1},
        {"material values differ", 10,
         [&](int i) {
             return quad(0, 0, 8, 8, {1, 1, 1, 1}, a, i % 2 ? &erase : &half);
         },
         10},
        {"clip on and off", 4,
         [&](int i) {
             DrawQuad q = quad(0, 0, 8, 8, {1, 1, 1, 1}, a);
             q.clipped = i % 2;
             q.clip = {0, 0, 4, 4};
             return q;
         },
         4},
        {"more quads than one buffer", 5000,
         [&](int) {
             // Three calls for 5000 quads means a batch holds between 1667 and 2499 of them. A
             // capacity outside this range changes the expected count.
             return quad(0, 0, 2, 2, {1, 1, 1, 1}, a);
         },
         3},
    };
    // The batches of a frame drawn whole: a frame drawn again only in a
    // changed rectangle clips every quad to it.
    window_->gl().setPartialRedraw(false);
    for (const Case& c : cases) {
        begin();
        for (int i = 0; i < c.quads; ++i) r().drawQuad(c.make(i));
        r().endFrame();
        EXPECT_EQ(r().drawCallsLastFrame(), c.drawCalls) << c.name;
    }
    window_->gl().setPartialRedraw(true);
    r().destroyTexture(a);
    r().destroyTexture(b);
}

// Each effect driven by its first float, probed at the quad's centre and near
// a corner. The quad is white on the blue-grey background.
TEST_F(RenderTest, EffectsFollowTheirProperties) {
    struct Case {
        const char* name;
        Effect effect;
        float value;
        Rgb centre, corner;
    };
    const Rgb white{255, 255, 255};
    // Erase and burn take the quad away and uncover the background, while a fade to 0 leaves it
    // opaque and black. Half an erase keeps the centre but not the corner, about 205 px away from
    // it.
    const std::vector<Case> cases = {
        {"erase whole", Effect::CircleErase, 1.0f, white, white},
        {"erase half", Effect::CircleErase, 0.3f, white, kClearRgb},
        {"erase gone", Effect::CircleErase, -0.2f, kClearRgb, kClearRgb},
        {"burn none", Effect::Burn, 0.0f, white, white},
        {"burn all", Effect::Burn, 1.0f, kClearRgb, kClearRgb},
        {"fade full", Effect::BlurFade, 1.0f, white, white},
        {"fade black", Effect::BlurFade, 0.0f, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Names stand for positions: elsewhere the same effects get their first float under other
        // names, so _Value works for all three. _Blur is declared but left unset.
        Material m("m", c.effect, {"_Value", "_Blur"});
        m.setFloat("_Value", c.value);
        begin();
        r().drawQuad(quad(400, 200, 300, 300, {1, 1, 1, 1}, 0, &m));
        platform::Image img = end();
        EXPECT_TRUE(near(at(img, 550, 350), c.centre)) << c.name << " centre";
        EXPECT_TRUE(near(at(img, 405, 205), c.corner)) << c.name << " corner";
    }
}

TEST_F(RenderTest, BurnGlowsInTheRimColourPartWay) {
    Material m("burn", Effect::Burn, {"_Destroyer_Value_1"}, {"_Rim"});
    m.setFloat("_Destroyer_Value_1", 0.5f);
    m.setColor("_Rim", {1, 0, 0, 1});
    begin();
    r().drawQuad(quad(0, 0, 400, 400, {0, 0, 1, 1}, 0, &m));
    platform::Image img = end();
    int blue = 0, gone = 0, rim = 0;
    // Every fourth pixel both ways gives 100 * 100 = 10000 samples, so the limits below ask for
    // over 5% whole, 5% gone and 0.5% rim.
    for (int y = 0; y < 400; y += 4)
        for (int x = 0; x < 400; x += 4) {
            Rgb p = at(img, x, y);
            // The wide tolerance takes in slight shading. Red above 128 can come only from _Rim,
            // as neither the blue quad nor the background has that much; blends in between go
            // uncounted.
            if (near(p, {0, 0, 255}, 20))
                ++blue;
            else if (near(p, kClearRgb, 20))
                ++gone;
            else if (p.r > 128)
                ++rim;
        }
    EXPECT_GT(blue, 500);
    EXPECT_GT(gone, 500);
    EXPECT_GT(rim, 50);
}

TEST_F(RenderTest, ShineBandMovesAcrossAndTintDoubles) {
    Material shine("shine", Effect::Shine, {"_ShinyFX_Pos_1"});
    Material tint("tint", Effect::Tint, {}, {"_TintColor"});
    tint.setColor("_TintColor", {0.5f, 0.25f, 0, 1});
    // Draws a frame with the band at pos and scans the row y = 50. The strict comparison keeps the
    // leftmost of equally bright pixels as bestX.
    auto brightAt = [&](float pos) {
        shine.setFloat("_ShinyFX_Pos_1", pos);
        begin();
        r().drawQuad(quad(0, 0, 400, 100, {0.2f, 0.2f, 0.2f, 1}, 0, &shine));
        platform::Image img = end();
        int best = 0, bestX = -1;
        for (int x = 0; x < 400; x += 2)
            if (at(img, x, 50).r > best) best = at(img, x, 50).r, bestX = x;
        return std::pair{best, bestX};
    };
    auto [offBright, offX] = brightAt(-1.0f);
    auto [midBright, midX] = brightAt(0.0f);
    auto [lateBright, lateX] = brightAt(0.6f);
    EXPECT_LT(offBright, 60) << "at -1 the band is left of the quad";
    EXPECT_GT(midBright, 120);
    EXPECT_NEAR(midX, 200, 30);
    EXPECT_GT(lateX, midX + 60);

    begin();
    r().drawQuad(quad(0, 0, 100, 100, {0.8f, 0.8f, 0.8f, 1}, 0, &tint));
    platform::Image img = end();
    // Twice colour times tint: 2 * 0.8 * 0.5 = 0.8, or 204, and 2 * 0.8 * 0.25 = 0.4, or 102. A
    // plain product would give half of that.
    EXPECT_TRUE(near(at(img, 50, 50), {204, 102, 0}));
}

TEST_F(RenderTest, BlurSpreadsAnEdge) {
    platform::Image half;  // left black, right white
    half.width = half.height = 256;
    half.rgba.assign(256 * 256 * 4, 255);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x)
            for (int k = 0; k < 3; ++k) half.rgba[(y * 256 + x) * 4 + k] = 0;
    engine::TextureId tex = r().createTexture(half);
    Material blur("blur", Effect::BlurFade, {"_SpriteFade", "_Blur_Intensity_1"});
    blur.setFloat("_SpriteFade", 1);
    auto nearEdge = [&](float intensity) {
        blur.setFloat("_Blur_Intensity_1", intensity);
        begin();
        r().drawQuad(quad(0, 0, 256, 256, {1, 1, 1, 1}, tex, &blur));
        // The 256 px texture is drawn at its own size, so x = 126 is two texels left of the edge
        // at 128: black unless blur carries white across.
        return at(end(), 126, 128).r;
    };
    EXPECT_LT(nearEdge(0), 10);
    EXPECT_GT(nearEdge(1), 40);
    r().destroyTexture(tex);
}

// Text of every script the menus use, drawn into one frame; each string's area
// must hold glyph pixels. The frame is kept as build/<tree>/render_probe.png.
TEST_F(RenderTest, TextOfEveryScriptReachesTheScreen) {
    struct Line {
        const char* language;
        const char* text;
    };
    const std::vector<Line> lines = {
        {"en", "Find the hidden objects"}, {"ru", "Найдите спрятанные предметы"},
        {"ja", "隠されたアイテムを探せ"},  {"ko", "숨겨진 물건을 찾으세요"},
        {"zh", "寻找隐藏的物品"},
    };
    engine::TextStyle style;
    style.pixelSize = 40;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    std::vector<engine::RectI> areas;
    engine::Material erased("item", Effect::CircleErase, {"_CircleFade_Size_1"});
    erased.setFloat("_CircleFade_Size_1", 0.5f);
    begin();
    r().drawQuad(quad(900, 100, 300, 300, {0.9f, 0.6f, 0.2f, 1}, 0, &erased));
    int y = 40;
    for (const Line& l : lines) {
        style.language = l.language;
        auto t = engine::Texture::create(window_->text().render(l.text, style), l.language);
        ASSERT_FALSE(t->image().empty()) << l.language;
        engine::TextureId id = t->id(r());
        ASSERT_NE(id, 0u);
        r().drawQuad(quad(40, float(y), float(t->width()), float(t->height()), {1, 1, 1, 1}, id));
        areas.push_back({40, y, t->width(), t->height()});
        // Quads refer to the texture by id alone, so the shared pointers are held until the frame
        // has been read.
        textures.push_back(t);
        y += t->height() + 20;
    }
    platform::Image img = end();
    const char* dir = std::getenv("HO_BINARY_DIR");
    EXPECT_TRUE(platform::savePng(img, std::string(dir ? dir : ".") + "/render_probe.png"));
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const engine::RectI& a = areas[i];
        int lit = 0;
        for (int py = a.y; py < a.y + a.h; ++py)
            for (int px = a.x; px < a.x + a.w; ++px)
                if (at(img, px, py).r > 200) ++lit;
        // More than 2% of the area must be near white; the background's red is only 26. A 500 x 50
        // area needs over 25000 / 50 = 500 such pixels.
        EXPECT_GT(lit, a.w * a.h / 50) << lines[i].language;
    }
    textures.clear();
    engine::flushTextureDeletes(r());
}

// A whole scene through the engine: camera background, a sprite whose own
// material copy erases it, and the shared material of a second sprite.
TEST_F(RenderTest, SceneFrameShowsCameraSpritesAndTheirMaterials) {
    window_->gl().setKeepFrames(true);  // the frame is read after present
    {
        // The engine, sprites and materials live in this inner block, so their textures are
        // already released when the flush after it runs.
        engine::Engine eng(*window_);
        engine::installRenderSystems(eng);
        auto* cam = eng.createObject("Main Camera")->addComponent<engine::Camera>();
        // Half the visible height: 720 px over 7.2 units is 100 px per unit. The 64 px sprite is
        // 64 / 32 = 2 units, or 200 px, and x = -3 and 3 land at 340 and 940.
        cam->orthographicSize = 3.6f;
        cam->backgroundColor = {0, 0, 0.5f, 1};
        auto sprite = engine::Sprite::create(engine::Texture::create(checker()), {}, {0.5f, 0.5f},
                                             32);  // 2 x 2 units
        auto shared = std::make_shared<Material>("item", Effect::CircleErase,
                                                 std::vector<std::string>{"_CircleFade_Size_1"});
        shared->setFloat("_CircleFade_Size_1", 1);
        std::vector<engine::SpriteRenderer*> items;
        for (float x : {-3.0f, 3.0f}) {
            engine::Object* o = eng.createObject("item");
            o->transform().setLocalPosition({x, 0, 0});
            auto* r = o->addComponent<engine::SpriteRenderer>();
            r->sprite = sprite;
            r->setSharedMaterial(shared);
            items.push_back(r);
        }
        items[1]->material()->setFloat("_CircleFade_Size_1", -0.2f);
        eng.loop().runFrame();
        platform::Image img = r().readPixels();
        ASSERT_EQ(img.width, W);
        // Left item whole: its centre is where four quadrants meet, its
        // top-left quadrant blue. Right item erased: background.
        EXPECT_TRUE(near(at(img, 340 - 50, 360 - 50), {0, 0, 255}));
        EXPECT_TRUE(near(at(img, 940, 360), {0, 0, 128}));
        EXPECT_TRUE(near(at(img, 640, 100), {0, 0, 128}));
        // The texture is the same, so the materials alone split the batch. The erased item still
        // costs a draw call.
        EXPECT_EQ(r().drawCallsLastFrame(), 2) << "two materials: two batches";
    }
    engine::flushTextureDeletes(r());
    window_->gl().setKeepFrames(false);
}

TEST_F(RenderTest, TexturesUploadLazilyAndFreeOnTheNextFlush) {
    auto* gl = &window_->gl();
    int before = gl->textureCount();
    {
        auto t = engine::Texture::create(checker());
        // Creating the object uploads nothing; the first id() call does, and the second returns
        // the same id without another upload.
        EXPECT_EQ(gl->textureCount(), before);
        engine::TextureId id = t->id(r());
        EXPECT_NE(id, 0u);
        EXPECT_EQ(t->id(r()), id);
        EXPECT_EQ(gl->textureCount(), before + 1);
    }
    // t is gone, but its GL texture waits for the flush, so the count has not dropped yet.
    EXPECT_EQ(gl->textureCount(), before + 1);
    engine::flushTextureDeletes(r());
    EXPECT_EQ(gl->textureCount(), before);
}

TEST_F(RenderTest, BadTexturesAreRefused) {
    platform::Image empty;
    EXPECT_EQ(r().createTexture(empty), 0u);
    platform::Image shortData;
    shortData.width = 10;
    shortData.height = 10;
    // 10 x 10 RGBA needs 400 bytes, so an upload from these 16 would read past the end. 0 is the
    // id that means no texture.
    shortData.rgba.resize(16);
    EXPECT_EQ(r().createTexture(shortData), 0u);
    r().destroyTexture(12345);  // unknown: ignored
    r().updateTexture(12345, checker());
}

}  // namespace
