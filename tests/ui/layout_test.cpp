#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LineBreak.h"
#include "tests/ui/ui_test_util.h"

using namespace uitest;

namespace {

class LayoutTest : public UiTest {};

TEST(CanvasScalerTest, BlendsWidthAndHeightFitInLogSpace) {
    struct Case {
        int w, h;
        float match, factor;
    };
    const Case cases[] = {
        {1280, 720, 0, 1},  {1280, 720, 1, 1},     {1280, 720, 0.5f, 1},
        {2560, 1080, 0, 2}, {2560, 1080, 1, 1.5f}, {2560, 1080, 0.5f, std::sqrt(3.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " +
                     std::to_string(c.match));
        enginetest::EngineHarness h(c.w, c.h);
        Object* o = h.engine.createObject("Canvas");
        auto* canvas = o->addComponent<Canvas>();
        auto* scaler = o->addComponent<CanvasScaler>();
        scaler->referenceResolution = {1280, 720};
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5);
        canvas->layoutNow();
        // The canvas covers the screen in reference units.
        Vec2 size = rectSize(*o);
        EXPECT_NEAR(size.x, c.w / c.factor, 1e-2);
        EXPECT_NEAR(size.y, c.h / c.factor, 1e-2);
        RectF onScreen = worldRect(*o);
        EXPECT_NEAR(onScreen.w, float(c.w), 1e-2);
        EXPECT_NEAR(onScreen.h, float(c.h), 1e-2);
    }
}

TEST_F(LayoutTest, AnchorsFollowTheParentAndTheScreen) {
    Object* corner = e.createObject("corner", canvas);
    RectTransform& r = corner->transform().rect();
    r.anchorMin = r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    r.sizeDelta = {100, 50};
    r.anchoredPosition = {-10, -10};
    Object* inner = e.createObject("inner", corner);
    stretchToParent(*inner);
    inner->transform().rect().sizeDelta = {-20, -10};
    Canvas::forceUpdateCanvases(e);
    EXPECT_EQ(rectSize(*inner), (Vec2{80, 40}));
    EXPECT_EQ(worldRect(*corner), (RectF{1170, 660, 100, 50}));

    h.backend.setScreenSize(2560, 1440);
    Canvas::forceUpdateCanvases(e);
    // Twice the reference: the element keeps its corner, at twice the size.
    EXPECT_EQ(worldRect(*corner), (RectF{2340, 1320, 200, 100}));
    EXPECT_EQ(canvas->getComponent<Canvas>()->screenToCanvas({1280, 720}), (Vec2{}));
}

TEST_F(LayoutTest, LocalAndAnchoredPositionAreOnePlacement) {
    Object* parent = box(canvas, "parent", {0, 0}, {400, 400}, false);
    parent->transform().rect().pivot = {0, 0};  // its local origin at its bottom-left
    Object* child = box(parent, "child", {0, 0}, {10, 10});
    Canvas::forceUpdateCanvases(e);
    // Centred anchors of a bottom-left pivoted parent: the reference point is (200, 200).
    EXPECT_EQ(child->transform().localPosition(), (Vec3{200, 200, 0}));

    // Game code places it by local position (with a depth), as level items are.
    child->transform().setLocalPosition({50, 60, -1});
    Canvas::forceUpdateCanvases(e);
    EXPECT_EQ(anchoredPosition(*child), (Vec2{-150, -140}));
    EXPECT_EQ(child->transform().localPosition(), (Vec3{50, 60, -1}));

    // Then by anchored position: the local position follows, the depth stays.
    setAnchoredPosition(*child, {10, 0});
    EXPECT_EQ(child->transform().localPosition(), (Vec3{210, 200, -1}));
    // A resized parent moves the reference point, keeping the anchored position.
    setRectSize(*parent, {200, 200});
    Canvas::forceUpdateCanvases(e);
    EXPECT_EQ(child->transform().localPosition(), (Vec3{110, 100, -1}));

    // Both written between layouts: the last write wins, whichever it is.
    child->transform().rect().anchoredPosition = {5, 5};
    child->transform().setLocalPosition({30, 40, -1});
    Canvas::forceUpdateCanvases(e);
    EXPECT_EQ(child->transform().localPosition(), (Vec3{30, 40, -1}));
    EXPECT_EQ(anchoredPosition(*child), (Vec2{-70, -60}));
    child->transform().setLocalPosition({0, 0, -1});
    child->transform().rect().anchoredPosition = {5, 5};
    Canvas::forceUpdateCanvases(e);
    EXPECT_EQ(child->transform().localPosition(), (Vec3{105, 105, -1}));
}

TEST_F(LayoutTest, DrawsCanvasesInSortOrderWithGroupAlphaAndClip) {
    Object* over = makeCanvas("over", 1);
    box(over, "top", {0, 0}, {10, 10});
    Object* group = box(canvas, "group", {0, 0}, {400, 400});
    group->addComponent<AlphaGroup>()->alpha = 0.5f;
    group->addComponent<RectMask>();
    Object* inner = box(group, "inner", {0, 0}, {100, 100});
    inner->getComponent<Image>()->color = {1, 0, 0, 0.8f};
    box(group, "hidden", {0, 0}, {10, 10})->setActive(false);

    auto& renderer = h.backend.headlessRenderer();
    DrawContext ctx(renderer, &h.backend.text(), 1280, 720);
    renderer.beginFrame(1280, 720, {});
    e.system<UiSystem>()->drawRoot(ctx);
    renderer.endFrame();
    const auto& quads = renderer.lastFrameQuads();
    ASSERT_EQ(quads.size(), 3u);  // group, inner, then the higher canvas
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
    EXPECT_FALSE(quads[0].clipped);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.4f);
    EXPECT_TRUE(quads[1].clipped);
    EXPECT_EQ(quads[1].clip.x, 440);
    EXPECT_EQ(quads[1].clip.y, 160);
    EXPECT_EQ(quads[1].clip.w, 400);
    // Framebuffer corners: top-left of "inner" is (590, 310) with y down.
    EXPECT_FLOAT_EQ(quads[1].corners[0].x, 590);
    EXPECT_FLOAT_EQ(quads[1].corners[0].y, 310);
    EXPECT_FLOAT_EQ(quads[2].corners[0].x, 635);
}

TEST_F(LayoutTest, TheRenderPassDrawsTheCanvases) {
    installRenderSystems(e);
    box(canvas, "panel", {0, 0}, {100, 100})->getComponent<Image>()->color = {0, 1, 0, 1};
    e.loop().runFrame();
    const auto& quads = h.backend.headlessRenderer().lastFrameQuads();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.back().color, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(quads.back().corners[0].x, 590);
}

TEST_F(LayoutTest, TextIsRasterizedOnlyWhenItChanges) {
    Object* o = e.createObject("label", canvas);
    o->transform().rect().sizeDelta = {200, 50};
    auto* t = o->addComponent<Text>();
    t->setText("abcdefghij");
    auto& renderer = h.backend.headlessRenderer();
    auto drawFrame = [&] {
        DrawContext ctx(renderer, &h.backend.text(), e.screenWidth(), e.screenHeight());
        renderer.beginFrame(e.screenWidth(), e.screenHeight(), {});
        e.system<UiSystem>()->drawRoot(ctx);
        renderer.endFrame();
    };
    drawFrame();
    drawFrame();
    EXPECT_EQ(t->rasterizeCount(), 1);
    t->setText("abcdefghij");
    drawFrame();
    EXPECT_EQ(t->rasterizeCount(), 1);
    t->setText("other");
    drawFrame();
    EXPECT_EQ(t->rasterizeCount(), 2);
    t->language = "ja";
    drawFrame();
    EXPECT_EQ(t->rasterizeCount(), 3);
    h.backend.setScreenSize(2560, 1440);  // twice the pixels per unit: sharper text
    drawFrame();
    EXPECT_EQ(t->rasterizeCount(), 4);

    // Best fit: the largest size whose one line fits 200 x 50 (the headless
    // rasteriser makes glyphs 0.55 x size wide, lines 1.2 x size high).
    h.backend.setScreenSize(1280, 720);
    t->setText("abcdefghij");
    t->bestFit = true;
    t->minSize = 10;
    t->maxSize = 60;
    Canvas::forceUpdateCanvases(e);
    EXPECT_EQ(t->resolvedFontSize(), 36);
}

TEST_F(LayoutTest, BestFitShrinksAChineseOrJapaneseWordBeforeBreakingIt) {
    // Glyphs of the headless rasteriser are 0.55 x size wide and lines 1.2 x
    // size high: a 60 x 72 box holds two lines of four glyphs at size 22,
    // one line of six at size 18.
    struct Case {
        const char* text;
        int size;
        const char* shown;
    };
    const Case cases[] = {
        {"ダイヤモンド", 18, "ダイヤモンド"},  // shrunk to stay one word
        {"赤い虫眼鏡", 22, "赤い\n虫眼鏡"},    // the sentence breaks, not the word
        // Too long to stay whole at the smallest size: broken, at the
        // largest size that fits the box that way.
        {"ペロペロキャンディーだ", 20, "ペロペロ\nキャン\nディーだ"},
    };
    engine::setWholeWords({"虫眼鏡"});
    Object* o = e.createObject("label", canvas);
    o->transform().rect().sizeDelta = {60, 72};
    auto* t = o->addComponent<Text>();
    t->bestFit = true;
    t->minSize = 12;
    t->maxSize = 22;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        t->setText(c.text);
        Canvas::forceUpdateCanvases(e);
        EXPECT_EQ(t->resolvedFontSize(), c.size);
        EXPECT_EQ(t->shownText(), c.shown);
        EXPECT_FALSE(t->overflows());
    }
    engine::setWholeWords({});
}

}  // namespace
