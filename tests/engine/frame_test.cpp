/*
 * Checks what one turn of the engine's frame loop does and in which order, using an engine on a
 * headless backend. Components and a frame system write short entries into a shared Journal, and
 * the tests compare that list, or the quads the headless renderer kept, with what a frame should
 * leave behind. Other tests set the backend's frame time, post work from a thread, close the
 * window or throw from game code, then read the clock, the quit flag or the log.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/engine/engine_test_util.h"
#include "tests/support/engine_harness.h"

using namespace enginetest;
using engine::Engine;
using engine::Object;
using Events = std::vector<std::string>;

namespace {

// Writes one entry for each system callback, so the journal shows where the callbacks fall between
// the steps of objects and routines.
class RecordingSystem : public engine::FrameSystem {
  public:
    explicit RecordingSystem(Journal& j) : j_(j) {}
    void onEvents(Engine&, std::span<const engine::InputEvent> events) override {
        j_.add("events:" + std::to_string(events.size()));
    }
    void beforeUpdate(Engine&) override { j_.add("beforeUpdate"); }
    void afterUpdate(Engine&) override { j_.add("afterUpdate"); }
    void draw(Engine&, engine::RenderBackend&) override { j_.add("draw"); }
    void drawGui(Engine&, engine::Gui&) override { j_.add("drawGui"); }
    void afterFrame(Engine&) override { j_.add("afterFrame"); }

  private:
    // Held by reference, so the test declares the Journal before the harness: it is then destroyed
    // after the engine that owns this system.
    Journal& j_;
};

// A recording component that also paints the full screen in one colour at a chosen depth, so each
// onGUI call leaves one quad to look for.
class GuiRec : public Rec {
  public:
    using Rec::Rec;
    int depth = 0;
    engine::Color color;
    void onGUI(engine::Gui& gui) override {
        journal().add(tag() + ":gui");
        // Set before the draw, because the quad takes the depth that the gui has at that moment.
        gui.depth = depth;
        gui.drawFullScreen(0, color);
    }
};

// Waits before it writes, so starting the routine adds nothing by itself; after that it adds one
// entry each time it is resumed. The loop has no end, and j must outlive the routine.
engine::Routine marks(Journal& j) {
    for (;;) {
        co_await engine::nextFrame();
        j.add("routine");
    }
}

TEST(Frame, StepsRunInOrder) {
    Journal j;
    EngineHarness h;
    Engine& e = h.engine;
    e.addSystem(std::make_unique<RecordingSystem>(j));
    ASSERT_NE(e.system<RecordingSystem>(), nullptr);

    GuiRec* c = e.createObject("c")->addComponent<GuiRec>(j, "c");
    Object* victim = e.createObject("victim");
    victim->addComponent<Rec>(j, "v")->recordUpdates = false;
    // Gets the start of c and victim out of the way, so the frame under test holds only the start
    // of the late object.
    e.loop().runFrame();
    c->routines().start(marks(j));
    // Destroys during the update, yet the expected list has v:disable and v:destroy only after
    // afterUpdate: destruction waits until the updates are over.
    c->updateHook = [&](Rec&) { e.destroy(victim); };
    // Posted work runs first in the frame, so the object it creates is enabled at once and gets
    // its start in the same frame, before any update.
    e.mainThread().post([&] {
        j.add("posted");
        e.createObject("late")->addComponent<Rec>(j, "n")->recordUpdates = false;
    });
    h.backend.input().back();
    // Drops the entries of the setup and the first frame.
    j.events.clear();

    e.loop().runFrame();
    EXPECT_EQ(j.events, (Events{"posted", "n:create", "n:enable", "events:1", "n:start",
                                "beforeUpdate", "c:update", "routine", "afterUpdate", "v:disable",
                                "v:destroy", "draw", "c:gui", "drawGui", "afterFrame"}));
    // The events of a frame can still be read from the loop after it has ended.
    ASSERT_EQ(e.loop().events().size(), 1u);
    EXPECT_EQ(e.loop().events()[0].type, engine::InputEventType::Back);
}

TEST(Frame, GuiDrawsGoByDepthLowerOnTop) {
    Journal j;
    EngineHarness h;
    GuiRec* top = h.engine.createObject("fader")->addComponent<GuiRec>(j, "top");
    // The fader is created first, so creation order alone would put it below; its lower depth of
    // -1000 against 0 must make it the last quad drawn.
    top->depth = -1000;
    top->color = {0, 0, 0, 1};
    GuiRec* under = h.engine.createObject("hud")->addComponent<GuiRec>(j, "under");
    under->color = {1, 0, 0, 1};
    h.engine.loop().runFrame();
    const auto& quads = h.backend.headlessRenderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, under->color);
    EXPECT_EQ(quads[1].color, top->color);
    EXPECT_EQ(quads[1].corners[2].x, 1280);
    EXPECT_EQ(quads[1].corners[2].y, 720);
}

TEST(Frame, AnOverlayOfANewSceneCoversItsFirstDrawing) {
    Journal j;
    EngineHarness h;
    h.engine.scenes().registerScene("next", [&j](Engine& e) {
        e.createObject("fader")->addComponent<GuiRec>(j, "fader")->recordUpdates = false;
    });
    Rec* caller = h.engine.createObject("caller")->addComponent<Rec>(j, "caller");
    // The load is asked for in the middle of an update. Only one frame is run, so the new scene
    // must be in place before that same frame draws its GUI.
    caller->updateHook = [](Rec& self) { self.engine().scenes().loadScene("next"); };
    h.engine.loop().runFrame();
    EXPECT_EQ(h.backend.headlessRenderer().quadsLastFrame(), 1);
    EXPECT_EQ(j.events.back(), "fader:gui");
}

TEST(Frame, PostedWorkFromAnotherThreadRunsAtTheNextFrame) {
    EngineHarness h;
    int counter = 0;  // touched only on the main thread
    std::atomic<int> posted{0};
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) {
            // Posting only queues the work, which is why counter can be a plain int while posted,
            // raised on the worker, is atomic.
            h.engine.mainThread().post([&counter] { ++counter; });
            ++posted;
        }
    });
    worker.join();
    EXPECT_EQ(posted.load(), 1000);
    // All 1000 posts are done after the join, but none has run without a frame.
    EXPECT_EQ(counter, 0);
    h.engine.loop().runFrame();
    EXPECT_EQ(counter, 1000);
}

TEST(Frame, FrameTimeIsClampedAndTheClockAddsItUp) {
    struct Step {
        double backendFrame;
        double expectedDelta;
    };
    // A long frame of 1 s is cut to 1/3 s and a negative one is raised to 0; the two between pass
    // unchanged.
    const Step steps[] = {{1.0, 1.0 / 3}, {0.01, 0.01}, {0.05, 0.05}, {-1, 0}};
    EngineHarness h;
    Engine& e = h.engine;
    e.loop().setTargetFrameRate(30);
    e.loop().runFrame();
    EXPECT_DOUBLE_EQ(e.clock().deltaTime(), 1.0 / 30);  // the first frame: one target frame
    EXPECT_DOUBLE_EQ(e.clock().time(), 0);
    double clock = 0;
    for (const Step& s : steps) {
        h.backend.setFrameTime(s.backendFrame);
        // This frame still uses the frame time presented before the change, so only the second one
        // shows the new delta.
        e.loop().runFrame();  // presents the frame time for the next one
        e.loop().runFrame();
        EXPECT_DOUBLE_EQ(e.clock().deltaTime(), s.expectedDelta) << s.backendFrame;
        EXPECT_DOUBLE_EQ(e.clock().unscaledDeltaTime(), e.clock().deltaTime());
        clock = e.clock().time();
    }
    EXPECT_GT(clock, 0);
    EXPECT_EQ(e.clock().timeScale(), 1.0);
}

TEST(Frame, RunSecondsAndQuit) {
    EngineHarness h;
    Engine& e = h.engine;
    e.loop().runSeconds(1.0);
    // Sixty steps of 1/60 s are added up in floating point, hence the small tolerance.
    EXPECT_NEAR(e.clock().time(), 1.0, 1e-9);
    // The first frame leaves the time at 0, so one second takes it and 60 more.
    EXPECT_EQ(e.clock().frameCount(), 61);

    h.backend.input().closeWindow();
    e.loop().run();  // returns once the Quit event is read
    EXPECT_TRUE(e.loop().quitRequested());
    // Reading the Quit event takes one more frame, which is counted too.
    EXPECT_EQ(e.clock().frameCount(), 62);
}

TEST(Frame, ExceptionsFromGameCodeAreLoggedNotThrown) {
    Journal j;
    EngineHarness h;
    Rec* r = h.engine.createObject("bad")->addComponent<Rec>(j, "bad");
    r->updateHook = [](Rec&) { throw std::runtime_error("update failed"); };
    h.engine.mainThread().post([] { throw std::runtime_error("posted failed"); });
    // The posted work throws before the updates of the first frame, so finding both messages in
    // the log shows that one failure does not keep later steps from running.
    EXPECT_NO_THROW(h.engine.loop().runFrames(2));
    EXPECT_TRUE(h.logged("update failed"));
    EXPECT_TRUE(h.logged("posted failed"));
}

}  // namespace
