/*
 * Runs coroutine routines and timed calls on a test engine and checks in which frame each piece of
 * them runs. Routines belong to an owner component and write tags such as "end@31" into the same
 * journal as the owner's own steps, so the order between the two can be compared as well. The
 * WaitCase table covers the kinds of waits; the tests after it cover stopping, exceptions, timers
 * and engine teardown. Expected frames follow from a clock that advances 1/60 s per frame, with
 * the first frame at time 0.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/engine_test_util.h"
#include "tests/support/engine_harness.h"

using namespace enginetest;
using engine::Engine;
using engine::Routine;
using Events = std::vector<std::string>;

namespace {

// The count is 0 until the first frame runs, so "@0" marks code that ran inside start() between
// frames.
std::string at(const Engine& e) {
    return "@" + std::to_string(e.clock().frameCount());
}

// Writes "freed" when the routine's frame is destroyed.
struct Sentinel {
    // A reference, so the journal has to outlive the coroutine frame holding the sentinel, even
    // when the engine frees that frame during teardown.
    Journal& j;
    ~Sentinel() { j.add("freed"); }
};

// The journal is declared before the harness and so destroyed after it, which lets routines still
// waiting at the end write to it.
struct RoutineEnv {
    Journal j;
    EngineHarness h;
    Rec* owner = nullptr;
    bool flag = false;

    RoutineEnv() {
        owner = h.engine.createObject("owner")->addComponent<Rec>(j, "o");
        owner->recordUpdates = false;
        // Drops the owner's create and enable entries, written while it was added above. Its start
        // comes only with a later frame, which is why events() has to filter that one out.
        j.events.clear();
    }
    // The journal without the owner's own started step.
    Events events() const {
        Events out;
        for (const auto& e : j.events) {
            // Other owner steps, such as "o:disable", stay in, because several tests check where
            // they fall among the routine's entries.
            if (e != "o:start") out.push_back(e);
        }
        return out;
    }
};

// Calling this only makes the routine; the body begins when it is started or awaited.
// NotStartedOnAnInactiveObject relies on that: its refused routine writes no "begin".
Routine seconds(RoutineEnv& env, double s) {
    Engine& e = env.h.engine;
    env.j.add("begin" + at(e));
    // Wakes in the first frame whose time has reached the end: 0.5 s from time 0 is 30/60, the
    // start of frame 31, hence "end@31". Even 0 s gives up the current frame.
    co_await engine::waitSeconds(s);
    env.j.add("end" + at(e));
}

Routine frames(RoutineEnv& env, int n) {
    Engine& e = env.h.engine;
    env.j.add("begin" + at(e));
    for (int i = 0; i < n; ++i) co_await engine::nextFrame();
    env.j.add("end" + at(e));
}

Routine until(RoutineEnv& env) {
    Engine& e = env.h.engine;
    env.j.add("begin" + at(e));
    // The condition is tested once before waiting, so a flag already set lets the routine go on
    // within the same segment.
    co_await engine::waitUntil([&env] { return env.flag; });
    env.j.add("end" + at(e));
}

Routine parent(RoutineEnv& env) {
    Engine& e = env.h.engine;
    env.j.add("parent" + at(e));
    // The inner routine's first segment runs inside this await, and the outer one goes on in the
    // very frame the inner one ends, so both write "@2".
    co_await frames(env, 2);
    env.j.add("parent-again" + at(e));
}

Routine awaitsHandle(RoutineEnv& env) {
    Engine& e = env.h.engine;
    // Started as a routine in its own right, unlike the direct await in parent(). Its 0.1 s take 6
    // frames, so it ends in frame 7 and the waiting routine goes on in that same frame.
    engine::RoutineHandle other = env.owner->routines().start(seconds(env, 0.1));
    co_await other;
    env.j.add("after-other" + at(e));
}

Routine starter(RoutineEnv& env) {
    Engine& e = env.h.engine;
    co_await engine::nextFrame();
    env.j.add("starter" + at(e));
    // "begin@1" is written before start() returns, ahead of "starter-goes-on@1". The rest waits
    // for frame 2, as a routine started during the pass is not resumed again in it.
    env.owner->routines().start(frames(env, 1));  // started during the routine pass
    env.j.add("starter-goes-on" + at(e));
}

struct WaitCase {
    const char* name;
    // Makes a fresh routine for the given environment; a coroutine can run only once, so the table
    // cannot hold a finished one.
    std::function<Routine(RoutineEnv&)> make;
    int frames;
    // A negative value sets the flag before the routine starts. From 1 on, the owner's update sets
    // it in that frame; the count is at least 1 during updates, so 0 never matches.
    int setFlagAtFrame;  // 0: never
    Events expected;
    // From 1 on, the owner's update in that frame starts the routine instead.
    int startInUpdateOfFrame = 0;  // 0: started between frames, before frame 1
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

// Frame k starts at game time (k - 1) / 60; the routine starts between frames,
// before frame 1, and runs its first segment at once (frame count 0).
const WaitCase kWaits[] = {
    {"waitSeconds resumes at the first frame whose clock reached the end",
     [](RoutineEnv& e) { return seconds(e, 0.5); },
     40,
     0,
     {"begin@0", "end@31"}},
    {"waitSeconds(0) waits one frame",
     [](RoutineEnv& e) { return seconds(e, 0); },
     5,
     0,
     {"begin@0", "end@1"}},
    {"nextFrame waits exactly one frame each",
     [](RoutineEnv& e) { return frames(e, 3); },
     5,
     0,
     {"begin@0", "end@3"}},
    {"waitUntil is checked once per frame after the updates",
     [](RoutineEnv& e) { return until(e); },
     10,
     4,
     {"begin@0", "end@4"}},
    {"waitUntil already true goes on at once",
     [](RoutineEnv& e) { return until(e); },
     3,
     -1,
     {"begin@0", "end@0"}},
    {"awaiting a routine starts it at once and goes on when it ends",
     [](RoutineEnv& e) { return parent(e); },
     5,
     0,
     {"parent@0", "begin@0", "end@2", "parent-again@2"}},
    {"awaiting a handle goes on when that routine ends",
     [](RoutineEnv& e) { return awaitsHandle(e); },
     10,
     0,
     {"begin@0", "end@7", "after-other@7"}},
    {"a routine started in the routine pass runs its first segment at once, the rest later",
     [](RoutineEnv& e) { return starter(e); },
     4,
     0,
     {"starter@1", "begin@1", "starter-goes-on@1", "end@2"}},
    {"a routine started from an update never resumes in that frame's routine pass",
     [](RoutineEnv& e) { return frames(e, 1); },
     5,
     0,
     {"begin@2", "end@3"},
     2},
    {"waitSeconds(0) started from an update waits for the next frame",
     [](RoutineEnv& e) { return seconds(e, 0); },
     5,
     0,
     {"begin@3", "end@4"},
     3},
};

class Waits : public testing::TestWithParam<WaitCase> {};

TEST_P(Waits, ResumeInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    RoutineEnv env;
    if (c.setFlagAtFrame < 0) env.flag = true;
    // The hook runs in the update step, before the routine pass of the same frame. A flag set in
    // frame 4 is therefore seen by waitUntil in frame 4.
    env.owner->updateHook = [&](Rec& self) {
        if (self.engine().clock().frameCount() == c.setFlagAtFrame) env.flag = true;
        if (self.engine().clock().frameCount() == c.startInUpdateOfFrame)
            self.routines().start(c.make(env));
    };
    if (c.startInUpdateOfFrame == 0) env.owner->routines().start(c.make(env));
    env.h.engine.loop().runFrames(c.frames);
    EXPECT_EQ(env.events(), c.expected);
    // The frames given in each case must be enough for its routine to end, or this count stays
    // above 0.
    EXPECT_EQ(env.h.engine.routines().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Routines, Waits, testing::ValuesIn(kWaits),
                         [](const testing::TestParamInfo<WaitCase>& tp) {
                             return "case" + std::to_string(tp.index);
                         });

// tag is taken by value, so the coroutine keeps its own copy; a reference to the caller's
// temporary would dangle after the first wait.
Routine forever(RoutineEnv& env, std::string tag) {
    // The loop never ends, so "freed" can only come from the routine being stopped.
    Sentinel s{env.j};
    for (;;) {
        co_await engine::nextFrame();
        env.j.add(tag + at(env.h.engine));
    }
}

TEST(Routines, DestroyingTheOwnerStopsAndFreesItsRoutines) {
    RoutineEnv env;
    env.owner->routines().start(forever(env, "tick"));
    env.owner->updateHook = [](Rec& self) {
        if (self.engine().clock().frameCount() == 2) self.engine().destroy(self.object());
    };
    env.h.engine.loop().runFrames(4);
    // Frame 2's update destroys the owner: the routine is freed at once and
    // never resumed in that frame's routine pass.
    EXPECT_EQ(env.events(), (Events{"tick@1", "freed", "o:disable", "o:destroy"}));
    EXPECT_EQ(env.h.engine.routines().count(), 0);
}

TEST(Routines, DeactivationStopsThemButDisablingTheComponentDoesNot) {
    RoutineEnv env;
    Engine& e = env.h.engine;
    engine::Object* parentObj = e.createObject("parent");
    // The parent lets the test deactivate the owner from above rather than directly.
    env.owner->object()->setParent(parentObj);
    engine::RoutineHandle h = env.owner->routines().start(forever(env, "tick"));

    env.owner->setEnabled(false);
    e.loop().runFrames(2);
    EXPECT_TRUE(h.running());
    EXPECT_EQ(env.events(), (Events{"o:disable", "tick@1", "tick@2"}));

    env.j.events.clear();
    parentObj->setActive(false);
    EXPECT_FALSE(h.running());
    // No "o:disable" here, since the component was already disabled; the routine was freed inside
    // setActive().
    EXPECT_EQ(env.events(), (Events{"freed"}));
    parentObj->setActive(true);
    e.loop().runFrames(2);
    // Reactivating the object does not bring its stopped routines back.
    EXPECT_EQ(env.events(), (Events{"freed"}));
}

TEST(Routines, StopByHandleAndStopAll) {
    RoutineEnv env;
    Engine& e = env.h.engine;
    engine::RoutineHandle a = env.owner->routines().start(forever(env, "a"));
    engine::RoutineHandle b = env.owner->routines().start(forever(env, "b"));
    engine::RoutineHandle c = env.owner->routines().start(forever(env, "c"));
    e.loop().runFrame();
    env.owner->routines().stop(b);
    EXPECT_FALSE(b.running());
    EXPECT_TRUE(a.running());
    e.loop().runFrame();
    env.owner->routines().stopAll();
    EXPECT_FALSE(a.running());
    EXPECT_FALSE(c.running());
    e.loop().runFrame();
    b.stop();  // stopping an ended routine is harmless
    // Routines resume in the order they were started. The first "freed" is b, stopped after frame
    // 1; the last two are a and c, from stopAll() after frame 2.
    EXPECT_EQ(env.events(), (Events{"a@1", "b@1", "c@1", "freed", "a@2", "c@2", "freed", "freed"}));
    EXPECT_EQ(e.routines().count(), 0);
}

Routine deactivatesItself(RoutineEnv& env) {
    Sentinel s{env.j};
    co_await engine::nextFrame();
    // The coroutine frame cannot be freed while its own code is running, so the stop takes hold
    // only when this segment gives up control.
    env.owner->object()->setActive(false);  // stops this very routine
    env.j.add("still-in-segment");
    // Control never comes back from this wait: the frame is freed here and the sentinel writes
    // "freed".
    co_await engine::nextFrame();
    env.j.add("never");
}

TEST(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineEnv env;
    env.owner->routines().start(deactivatesItself(env));
    env.h.engine.loop().runFrames(3);
    EXPECT_EQ(env.events(), (Events{"o:disable", "still-in-segment", "freed"}));
    EXPECT_EQ(env.h.engine.routines().count(), 0);
}

Routine throws(RoutineEnv& env) {
    co_await engine::nextFrame();
    env.j.add("throwing");
    // Leaves the coroutine from inside the routine pass; the engine has to catch and log it, or
    // the other routines would lose their turn.
    throw std::runtime_error("boom");
}

TEST(Routines, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    RoutineEnv env;
    env.owner->routines().start(throws(env));
    engine::RoutineHandle other = env.owner->routines().start(frames(env, 3));
    env.h.engine.loop().runFrames(4);
    EXPECT_TRUE(env.h.logged("boom"));
    EXPECT_EQ(env.events(), (Events{"begin@0", "throwing", "end@3"}));
}

TEST(Routines, NotStartedOnAnInactiveObject) {
    RoutineEnv env;
    env.owner->object()->setActive(false);
    // Starting is refused with a log line, and the handle that comes back simply reads as not
    // running.
    engine::RoutineHandle h = env.owner->routines().start(frames(env, 1));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(env.h.logged("routine not started"));
    EXPECT_TRUE(env.events() == (Events{"o:disable"}));
}

TEST(TimedCalls, InvokeRepeatingTimerAndPoll) {
    RoutineEnv env;
    Engine& e = env.h.engine;
    Rec* o = env.owner;
    // 0.1 s is 6 frames, so this fires in frame 7.
    o->routines().invoke([&] { env.j.add("invoke" + at(e)); }, 0.1);
    engine::RoutineHandle rep =
        o->routines().invokeRepeating([&] { env.j.add("repeat" + at(e)); }, 0.05, 0.1);
    // 0.2 s is 12 frames, which gives frame 13.
    engine::Timer timer = o->routines().startTimer(0.2, [&] { env.j.add("timer" + at(e)); });
    int checks = 0;
    // The first check comes after one interval of 3 frames, then one every 3 frames: frames 4, 7
    // and 10. The third returns true, which calls the action and ends the polling, so checks stays
    // at 3.
    o->routines().poll([&] { return ++checks == 3; }, 0.05, [&] { env.j.add("poll" + at(e)); });
    EXPECT_TRUE(timer.running());
    EXPECT_NEAR(timer.remaining(), 0.2, 1e-9);

    e.loop().runFrames(30);
    // The repeats came in frame 4 and then every 6 frames, up to 28. The next would be frame 34,
    // and the second run of 30 frames shows it does not come.
    rep.stop();
    e.loop().runFrames(30);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.remaining(), 0);
    // Frame k starts at (k - 1) / 60 s.
    EXPECT_EQ(env.events(), (Events{"repeat@4", "invoke@7", "repeat@10", "poll@10", "timer@13",
                                    "repeat@16", "repeat@22", "repeat@28"}));
    EXPECT_EQ(checks, 3);
}

TEST(TimedCalls, CancelledTimerNeverFires) {
    RoutineEnv env;
    bool fired = false;
    engine::Timer t = env.owner->routines().startTimer(0.1, [&] { fired = true; });
    env.h.engine.loop().runFrame();
    t.cancel();
    // The timer would have fired in frame 7, so 21 frames in all are well past its time.
    env.h.engine.loop().runFrames(20);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(t.running());
}

}  // namespace

namespace {

// Takes the journal rather than a RoutineEnv, because the test using it destroys the engine before
// reading the entries.
Routine guarded(Journal& j, double s) {
    Sentinel sentinel{j};
    co_await engine::waitSeconds(s);
    j.add("woke");
}

TEST(Routines, WaitingRoutinesAreFreedWithTheEngine) {
    Journal j;
    engine::HeadlessBackend backend;
    {
        // The journal and backend are declared outside this scope and so outlive the engine.
        engine::Engine e(backend);
        Rec* owner = e.createObject("owner")->addComponent<Rec>(j, "o");
        owner->recordUpdates = false;
        owner->routines().start(guarded(j, 100));
        owner->routines().start(guarded(j, 0.5));
        // Two frames reach only 1/60 s, so both routines are still waiting at teardown and neither
        // writes "woke".
        e.loop().runFrames(2);
        j.add("teardown");
    }
    // Teardown frees the waiting routines before it disables and destroys their owner.
    EXPECT_EQ(j.events, (Events{"o:create", "o:enable", "o:start", "teardown", "freed", "freed",
                                "o:disable", "o:destroy"}));
}

}  // namespace
