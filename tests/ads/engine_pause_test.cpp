// What the engine offers a full-screen advert: paused game time and audio,
// a top layer above the immediate-mode overlay that takes taps first, and
// input hidden from the game beneath.
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "tests/support/engine_harness.h"

namespace {

// Counts the game-time seconds a routine waited through.
class Waiter : public engine::Component {
  public:
    int woke = 0;
    // Suspends at the co_await and raises woke only when resumed, so woke stays 0 for as long as
    // the game clock stands still.
    engine::Routine waitOnce() {
        co_await engine::waitSeconds(1);
        ++woke;
    }
};

// Draws a full-screen overlay quad of a colour at a depth, as a fader does.
class Overlay : public engine::Component {
  protected:
    void onGUI(engine::Gui& gui) override {
        // The quad covers the whole screen, so if this overlay were drawn after the top layer, its
        // black quad and not the red one would end the frame's quad list.
        gui.depth = -1000;
        gui.drawFullScreen(0, {0, 0, 0, 1});
    }
};

// Builds a canvas with one button stretched over all of it, so a tap anywhere falls on it. The
// colour tells the canvas apart in the drawn quads. The click handler keeps the raw clicks
// pointer, so that int must stay alive while frames run.
engine::Object* fullScreenButton(engine::Engine& e, const char* name, bool top, int* clicks,
                                 engine::Color color) {
    engine::Object* root = e.createObject(name);
    root->addComponent<engine::Canvas>()->topLayer = top;
    engine::Object* b = root->addChild("button");
    engine::stretchToParent(*b);
    b->addComponent<engine::Image>()->color = color;
    b->addComponent<engine::Button>()->onClick.add([clicks] { ++*clicks; });
    return root;
}

TEST(GamePause, GameTimeRoutinesAndVoicesWaitWhileTheUnscaledClockGoesOn) {
    enginetest::EngineHarness h;
    auto* waiter = h.engine.createObject("w")->addComponent<Waiter>();
    engine::AudioBackend& audio = h.backend.audio();
    h.engine.loop().runFrame();
    waiter->routines().start(waiter->waitOnce());
    h.engine.clock().setGamePaused(true);
    EXPECT_TRUE(audio.allPaused());
    // Both clocks are read after the pause has begun, which is why game time can be compared
    // exactly below and not within a tolerance.
    const double time = h.engine.clock().time(), unscaled = h.engine.clock().unscaledTime();
    // 120 frames make 2 s at 60 frames a second, twice the routine's wait: a routine counting
    // unscaled time would have woken by now.
    h.engine.loop().runFrames(120);
    EXPECT_EQ(h.engine.clock().time(), time);
    EXPECT_EQ(h.engine.clock().deltaTime(), 0);
    EXPECT_NEAR(h.engine.clock().unscaledTime() - unscaled, 2.0, 1e-6);
    EXPECT_EQ(waiter->woke, 0);
    h.engine.clock().setGamePaused(false);
    EXPECT_FALSE(audio.allPaused());
    // The routine was started just before the pause, so its full second is still to come; the
    // extra 0.1 s leaves room for whole frames.
    h.engine.loop().runSeconds(1.1);
    EXPECT_EQ(waiter->woke, 1);
}

TEST(GamePause, HeldVoicesStayWhileOnlyThoseNotPausedOnTheirOwnResume) {
    enginetest::EngineHarness h;
    engine::HeadlessAudio& audio = static_cast<engine::HeadlessAudio&>(h.backend.audio());
    // A 1 s mono 8-bit WAV.
    std::vector<std::uint8_t> wav = {'R', 'I', 'F',  'F',  0,   0,   0,    0,    'W',  'A', 'V',
                                     'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,    1,   0,
                                     1,   0,   0x40, 0x1f, 0,   0,   0x40, 0x1f, 0,    0,   1,
                                     0,   8,   0,    'd',  'a', 't', 'a',  0x40, 0x1f, 0,   0};
    // The header gives 0x1f40 = 8000 samples a second at one byte each, so 8000 more bytes last 1
    // s. In unsigned 8-bit sound 128 is the middle level, that is silence.
    wav.resize(wav.size() + 8000, 128);
    const engine::ClipId clip = audio.loadClip(wav);
    ASSERT_NE(clip, 0u);
    const engine::VoiceId playing = audio.play(clip, 1, false);
    const engine::VoiceId ownPause = audio.play(clip, 1, false);
    // Paused on its own before the game pause starts, so the resume below has to tell this voice
    // from the one held only by the game pause.
    audio.pause(ownPause);
    h.engine.clock().setGamePaused(true);
    h.engine.loop().runFrames(120);  // 2 s: longer than the clip
    EXPECT_TRUE(audio.isPlaying(playing)) << "held, not over";
    h.engine.clock().setGamePaused(false);
    EXPECT_TRUE(audio.isPlaying(playing));
    EXPECT_FALSE(audio.isPlaying(ownPause));
    // 70 frames are about 1.17 s, just over the clip's length, so the voice must run out here if
    // it really went on after the pause.
    h.engine.loop().runFrames(70);
    EXPECT_FALSE(audio.isPlaying(playing)) << "it played its second after the pause";
}

TEST(TopLayer, DrawsAboveTheOverlayTakesTapsFirstAndTheGameSeesNoTouches) {
    enginetest::EngineHarness h;
    engine::installUi(h.engine);
    engine::installRenderSystems(h.engine);
    int below = 0, top = 0;
    h.engine.createObject("fader")->addComponent<Overlay>();
    // The top canvas is created before the game's canvas, so creation order alone would put the
    // green quad last, not the red one.
    fullScreenButton(h.engine, "top", true, &top, {1, 0, 0, 1});
    fullScreenButton(h.engine, "game", false, &below, {0, 1, 0, 1});
    h.engine.createObject("game_canvas_on_top")->addComponent<engine::Canvas>()->sortOrder = 500;
    h.engine.loop().runFrame();
    const auto& quads = h.backend.headlessRenderer().lastFrameQuads();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.back().color, (engine::Color{1, 0, 0, 1})) << "the top layer is drawn last";

    // Blocked before the tap is queued, so the game's view of the input is already closed in the
    // first frame that carries the touch.
    engine::Input::of(h.engine)->setBlocked(true);
    h.backend.input().tap(640, 360, true);
    h.engine.loop().runFrame();
    EXPECT_EQ(engine::Input::of(h.engine)->touchCount(), 0);
    h.engine.loop().runFrames(2);
    // Blocking hides touches from Input only: the button still gets its click, and exactly one of
    // the two overlapping buttons takes it.
    EXPECT_EQ(top, 1);
    EXPECT_EQ(below, 0);
}

}  // namespace
