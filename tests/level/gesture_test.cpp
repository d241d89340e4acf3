// Gestures on the level picture through the real input path (headless backend
// events, input, event routing, the picture's miss handler): only a plain tap
// beside the items is a miss.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "game/level/Level.h"
#include "tests/support/level_fixture.h"

using leveltest::LevelWorld;

namespace {

// Voices of the clip "sounds/<name>" the scene started.
int timesPlayed(LevelWorld& w, const std::string& name) {
    auto clip = engine::AudioClip::load(w.engine, "sounds/" + name);
    if (!clip) return -1;
    int n = 0;
    for (const auto& entry : w.harness.backend.headlessAudio().voices())
        n += entry.second.clip == clip->id();
    return n;
}

struct GestureCase {
    const char* name;
    // Injects the gesture's events at p (framebuffer pixels) and runs its frames.
    std::function<void(LevelWorld&, float x, float y)> perform;
    int misses;
};

// GoogleTest finds this by its name and argument type and uses it to describe the parameter.
// Without it, a failure would print the raw bytes of the struct.
void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

void frame(LevelWorld& w) {
    w.engine.loop().runFrame();
}

const GestureCase kGestures[] = {
    {"a plain tap beside the items is a miss",
     [](LevelWorld& w, float x, float y) {
         w.harness.backend.input().tap(x, y);
         frame(w);
     },
     1},
    {"a two-finger pinch that moves less than the drag threshold",
     [](LevelWorld& w, float x, float y) {
         auto& b = w.harness.backend;
         b.input().press(x - 40, y, 1);
         b.input().press(x + 40, y, 2);
         frame(w);
         // Each finger moves by just 2 pixels, so the distance alone would let both releases pass
         // as taps. What rules them out is that two fingers were down together.
         b.input().move(x - 42, y, 1);
         b.input().move(x + 42, y, 2);
         frame(w);
         b.input().release(x - 42, y, 1);
         b.input().release(x + 42, y, 2);
         frame(w);
     },
     0},
    {"two fingers that land and lift in the same frame",
     [](LevelWorld& w, float x, float y) {
         auto& b = w.harness.backend;
         // All four events arrive before a single frame, so the overlap has to be seen in the
         // order of the events and not in the state at the end of the frame, when no finger is
         // down.
         b.input().press(x, y, 1);
         b.input().press(x + 30, y, 2);
         b.input().release(x, y, 1);
         b.input().release(x + 30, y, 2);
         frame(w);
     },
     0},
    {"a second finger joining after the first lifted is a tap of its own",
     [](LevelWorld& w, float x, float y) {
         auto& b = w.harness.backend;
         b.input().press(x, y, 1);
         b.input().release(x, y, 1);
         // This frame ends the first tap before the second finger lands. The two never overlap, so
         // both count: 2 misses, 6 seconds.
         frame(w);
         b.input().press(x + 30, y, 2);
         b.input().release(x + 30, y, 2);
         frame(w);
     },
     2},
    {"a pan beyond the drag threshold",
     [](LevelWorld& w, float x, float y) {
         auto& b = w.harness.backend;
         b.input().press(x, y);
         frame(w);
         // Some 63 pixels from the press, and the release happens there too.
         b.input().move(x + 60, y + 20);
         frame(w);
         b.input().release(x + 60, y + 20);
         frame(w);
     },
     0},
    {"a wheel zoom over the picture",
     [](LevelWorld& w, float x, float y) {
         auto& b = w.harness.backend;
         // Puts the pointer over the picture first, so that the zoom applies there.
         b.input().move(x, y);
         b.input().pinch(40);
         frame(w);
         b.input().pinch(-80);
         frame(w);
     },
     0},
    {"a wheel zoom while the mouse button is held",
     [](LevelWorld& w, float x, float y) {
         auto& b = w.harness.backend;
         b.input().press(x, y);
         // Press and release share the same point, as in a plain tap. The zoom between them is
         // what has to cancel the miss.
         b.input().pinch(40);
         frame(w);
         b.input().release(x, y);
         frame(w);
     },
     0},
};

class Gestures : public testing::TestWithParam<GestureCase> {};

TEST_P(Gestures, OnlyAPlainTapIsAMiss) {
    const GestureCase& c = GetParam();
    LevelWorld w;
    game::Level& level = leveltest::playing(w);
    // Positions on the screen are valid only after a layout pass, and the centre is measured next.
    engine::Canvas::forceUpdateCanvases(w.engine);
    auto head = engine::screenCentreOf(*w.engine.find("ImageHead"));
    ASSERT_TRUE(head);
    // Above the fixture's items, on the picture (framebuffer pixels, y down).
    const float x = head->x, y = 720 - (head->y + 250);
    const float before = level.round.timer;
    c.perform(w, x, y);
    const float lost = before - level.round.timer;
    EXPECT_EQ(timesPlayed(w, "miss_click"), c.misses);
    // The tolerance covers the clock itself, which runs during the gesture: at most three frames
    // of 1/60 s, or 0.05 s. That is far below the 3 s of one miss.
    EXPECT_NEAR(lost, 3.0f * float(c.misses), 0.2f) << "seconds lost";
}

INSTANTIATE_TEST_SUITE_P(Level, Gestures, testing::ValuesIn(kGestures),
                         [](const testing::TestParamInfo<GestureCase>& tp) {
                             // Test names may not hold spaces, so the index stands in for the
                             // case's name. It is the position in kGestures, so a case inserted in
                             // the middle renumbers those after it.
                             return "case" + std::to_string(tp.index);
                         });

}  // namespace
