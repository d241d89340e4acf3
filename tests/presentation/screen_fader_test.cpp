// The screen fader: a black overlay whose alpha follows the balance of the
// frame before, one balance unit a second, drawn over the whole screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/presentation/ScreenFader.h"
#include "tests/support/engine_harness.h"

using game::FadeState;
using game::ScreenFader;

namespace {

struct FaderWorld {
    FaderWorld() {
        engine::installRenderSystems(h.engine);
        fader = h.engine.createObject("GameManager")->addComponent<ScreenFader>();
        fader->fadeState = FadeState::Out;
    }
    enginetest::EngineHarness h;
    ScreenFader* fader = nullptr;
};

TEST(ScreenFader, OpensBlackAndIsClearOneSecondLater) {
    FaderWorld w;
    EXPECT_EQ(w.fader->fadeBalance, 1);
    w.h.engine.loop().runFrame();
    // The first frame is drawn fully black over the whole screen.
    const auto& quads = w.h.backend.headlessRenderer().lastFrameQuads();
    ASSERT_FALSE(quads.empty());
    const auto& top = quads.back();
    EXPECT_EQ(top.texture, w.fader->texture()->id(w.h.engine.renderer()));
    EXPECT_EQ(top.color.a, 1);
    EXPECT_EQ(top.color.r + top.color.g + top.color.b, 0);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& c : top.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 1280);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 720);

    w.h.engine.loop().runFrames(59);  // one second of updates in all
    EXPECT_NEAR(w.fader->fadeBalance, 0, 1e-4);
    w.h.engine.loop().runFrames(2);
    EXPECT_EQ(w.fader->fadeState, FadeState::OutEnd);
    EXPECT_EQ(w.fader->fadeBalance, 0);
    EXPECT_LE(w.fader->color().a, 0);  // 0 or less draws clear
}

TEST(ScreenFader, InWhileClearingTurnsBackFromWhereItIs) {
    FaderWorld w;
    w.h.engine.loop().runFrames(30);
    const float half = w.fader->fadeBalance;
    EXPECT_NEAR(half, 0.5f, 0.02f);
    w.fader->fadeState = FadeState::In;
    w.h.engine.loop().runFrame();
    EXPECT_GT(w.fader->fadeBalance, half);
    w.h.engine.loop().runFrames(31);  // black in about half a second
    w.h.engine.loop().runFrame();
    EXPECT_EQ(w.fader->fadeState, FadeState::InEnd);
    EXPECT_EQ(w.fader->fadeBalance, 1);
    // Asking again keeps it black.
    w.fader->fadeState = FadeState::In;
    w.h.engine.loop().runFrames(10);
    EXPECT_EQ(w.fader->color().a, 1);
}

TEST(ScreenFader, ALongFrameIsPulledBackToTheBoundOnTheNextFrame) {
    const struct {
        FadeState state;
        float from;
        float bound;
        FadeState end;
    } cases[] = {{FadeState::In, 0.9f, 1, FadeState::InEnd},
                 {FadeState::Out, 0.1f, 0, FadeState::OutEnd}};
    for (const auto& c : cases) {
        FaderWorld w;
        w.h.engine.loop().runFrame();
        w.fader->fadeState = c.state;
        w.fader->fadeBalance = c.from;
        w.h.backend.setFrameTime(0.3);
        w.h.engine.loop().runFrames(2);  // the long frame's time reaches the next update
        const float past = w.fader->fadeBalance;
        EXPECT_GT(std::abs(past - c.bound), 0.2f);
        EXPECT_GT((past - c.bound) * (c.bound - c.from), 0);  // beyond the bound
        w.h.backend.setFrameTime(1.0 / 60);
        w.h.engine.loop().runFrame();
        EXPECT_EQ(w.fader->color().a, past);  // full black or clear meanwhile
        EXPECT_EQ(w.fader->fadeBalance, c.bound);
        EXPECT_EQ(w.fader->fadeState, c.end);
    }
}

TEST(ScreenFader, TheOverlayAlphaLagsTheBalanceByOneFrame) {
    FaderWorld w;
    w.h.engine.loop().runFrames(5);
    for (int i = 0; i < 5; ++i) {
        const float before = w.fader->fadeBalance;
        w.h.engine.loop().runFrame();
        EXPECT_EQ(w.fader->color().a, before);
        EXPECT_LT(w.fader->fadeBalance, before);
        EXPECT_EQ(w.h.backend.headlessRenderer().lastFrameQuads().back().color.a, before);
    }
}

// While the overlay is fully black nothing beneath it is drawn: the UI's texts
// are not rasterised and its pictures not uploaded for a frame they cannot
// show. A fader that is switched off hides nothing, and the UI is drawn again
// as soon as the overlay lets anything through.
TEST(ScreenFader, AFullyBlackOverlayLeavesTheUiBeneathItUndrawn) {
    const struct {
        const char* name;
        bool faderEnabled;
        bool firstFrameCovered;
    } cases[] = {
        {"opening black", true, true},
        {"switched off", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FaderWorld w;
        engine::installUi(w.h.engine);
        engine::Object* canvas = w.h.engine.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        engine::Object* label = w.h.engine.createObject("label", canvas);
        label->transform().rect().sizeDelta = {400, 80};
        auto* text = label->addComponent<engine::Text>();
        text->setText("Play");
        w.fader->setEnabled(c.faderEnabled);
        auto* render = w.h.engine.system<engine::RenderSystem>();
        const auto& quads = w.h.backend.headlessRenderer().lastFrameQuads();

        w.h.engine.loop().runFrame();
        EXPECT_EQ(render->coveredLastFrame(), c.firstFrameCovered);
        EXPECT_EQ(text->rasterizeCount(), c.firstFrameCovered ? 0 : 1);
        EXPECT_EQ(quads.size(), 1u);  // the overlay alone, or the text alone

        w.h.engine.loop().runFrame();  // the overlay lets a little through
        EXPECT_FALSE(render->coveredLastFrame());
        EXPECT_EQ(text->rasterizeCount(), 1);
        EXPECT_EQ(quads.size(), c.faderEnabled ? 2u : 1u);
    }
}

TEST(ScreenFader, BlackReachedHidesTheWorldAgain) {
    FaderWorld w;
    w.h.engine.loop().runFrames(10);
    w.fader->fadeState = FadeState::In;
    w.h.engine.loop().runFrames(5);  // on the way to black
    auto* render = w.h.engine.system<engine::RenderSystem>();
    EXPECT_LT(w.fader->color().a, 1);
    EXPECT_FALSE(render->coveredLastFrame());
    w.h.engine.loop().runFrames(20);
    EXPECT_EQ(w.fader->fadeState, FadeState::InEnd);
    EXPECT_TRUE(render->coveredLastFrame());
}

}  // namespace
