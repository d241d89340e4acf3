/*
 * Runs small scripted scenes on a test engine and compares the whole journal of component steps
 * with an expected list, so a missing, extra or reordered step fails. Each table case gets a fresh
 * Env, and its run function builds objects, steps frames and changes state while the Rec
 * components write entries such as "a:enable" into the shared Journal. A "|" closes each frame,
 * which tells steps taken between frames from those inside one. The last test checks what tearing
 * down the engine itself adds to the journal.
 */
#include <gtest/gtest.h>

#include "tests/engine/engine_test_util.h"
#include "tests/support/engine_harness.h"

using namespace enginetest;
using engine::Object;
using Events = std::vector<std::string>;

namespace {

// State of one case. a and b stay null until a template from pair() is built, and they are raw
// pointers, so a case must not use them once their destroy has been applied.
struct Env {
    Journal j;  // outlives the engine, whose teardown still writes to it
    EngineHarness h;
    Object* obj = nullptr;
    Rec* a = nullptr;
    Rec* b = nullptr;

    // One frame, then a "|" in the journal.
    void frame() {
        // The bar is added after the frame returns, so destroys applied at the frame's end land
        // before it, and steps caused between two frames land after it.
        h.engine.loop().runFrame();
        j.add("|");
    }
    // A template with components a and b on its root.
    engine::Template pair(std::function<void(Object&, Rec&, Rec&)> tweak = {}) {
        // The builder captures this and overwrites a and b on each build: the template must not be
        // instantiated after the Env is gone, and a second build makes them point to the newer
        // object.
        return {"thing", [this, tweak](Object& root) {
                    a = root.addComponent<Rec>(j, "a");
                    b = root.addComponent<Rec>(j, "b");
                    // Only a reports updates, which keeps the expected lists short; a case that
                    // needs b's updates turns them on again.
                    b->recordUpdates = false;
                    // Runs while the object is still being built, before any create step, so a
                    // tweak can deactivate the root or disable a component in time to hold those
                    // steps back.
                    if (tweak) tweak(root, *a, *b);
                }};
    }
};

struct Case {
    const char* name;
    std::function<void(Env&)> run;
    Events expected;
};

const Case kCases[] = {
    {"instantiated active object: created and enabled per component, started before first "
     "update",
     [](Env& e) {
         e.obj = e.h.engine.instantiate(e.pair());
         e.frame();
         e.frame();
     },
     {"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update", "|",
      "a:update", "|"}},
    {"built inactive: created only when first activated",
     [](Env& e) {
         e.obj = e.h.engine.instantiate(
             e.pair([](Object& root, Rec&, Rec&) { root.setActive(false); }));
         // The object is inactive here, so this frame leaves nothing but its "|".
         e.frame();
         e.obj->setActive(true);
         e.frame();
     },
     {"|", "a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update", "|"}},
    {"disabled component is created but neither enabled nor started until enabled",
     [](Env& e) {
         e.obj = e.h.engine.instantiate(e.pair([](Object&, Rec& a, Rec&) { a.setEnabled(false); }));
         e.frame();
         // a was created together with b but missed both enable and start; its start has to follow
         // now, although b's came a frame earlier.
         e.a->setEnabled(true);
         e.frame();
     },
     {"a:create", "b:create", "b:enable", "b:start", "|", "a:enable", "a:start", "a:update", "|"}},
    {"deactivate and reactivate: disabled and enabled again, never created or started twice",
     [](Env& e) {
         e.obj = e.h.engine.instantiate(e.pair());
         e.frame();
         e.obj->setActive(false);
         e.frame();
         e.obj->setActive(true);
         e.frame();
     },
     {"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update", "|",
      "a:disable", "b:disable", "|", "a:enable", "b:enable", "a:update", "|"}},
    {"deactivating a parent disables the children's components",
     [](Env& e) {
         e.obj = e.h.engine.instantiate(
             {"p", [&e](Object& root) {
                  root.addChild("c")->addComponent<Rec>(e.j, "c")->recordUpdates = false;
              }});
         e.frame();
         e.obj->setActive(false);
         // No frame follows, so the disable and enable entries after the "|" show that setActive()
         // runs these steps itself, down through the children.
         e.obj->setActive(true);
     },
     {"c:create", "c:enable", "c:start", "|", "c:disable", "c:enable"}},
    {"destroy from an update is applied at the end of the frame; no later steps",
     [](Env& e) {
         e.obj = e.h.engine.instantiate(e.pair([](Object&, Rec& a, Rec&) {
             a.updateHook = [](Rec& self) {
                 self.journal().add("a:destroying");
                 // Only marks the object: the disable and destroy steps come after "a:destroying",
                 // still ahead of this frame's "|". The second frame is empty because the hook's
                 // owner is gone.
                 self.engine().destroy(self.object());
             };
         }));
         e.frame();
         e.frame();
     },
     {"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update",
      "a:destroying", "a:disable", "b:disable", "a:destroy", "b:destroy", "|", "|"}},
    {"component added to a live object runs created and enabled at once",
     [](Env& e) {
         e.obj = e.h.engine.createObject("live");
         e.frame();
         e.obj->addComponent<Rec>(e.j, "c");
         // Marks the moment addComponent() returned. Create and enable stand before it, start and
         // update after it, in the next frame.
         e.j.add("added");
         e.frame();
     },
     {"|", "c:create", "c:enable", "added", "c:start", "c:update", "|"}},
    {"component added during an update starts next frame, before its first update",
     [](Env& e) {
         e.obj = e.h.engine.instantiate(e.pair([](Object&, Rec& a, Rec&) {
             a.updateHook = [](Rec& self) {
                 // Without this check the hook would add another component in every frame.
                 if (self.engine().clock().frameCount() == 1)
                     self.object()->addComponent<Rec>(self.journal(), "c");
             };
         }));
         e.frame();
         e.frame();
     },
     {"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update", "c:create",
      "c:enable", "|", "c:start", "a:update", "c:update", "|"}},
    {"created runs after the whole instantiated subtree is built",
     [](Env& e) {
         e.obj = e.h.engine.instantiate(
             {"tree", [&e](Object& root) {
                  Rec* a = root.addComponent<Rec>(e.j, "a");
                  a->createHook = [](Rec& self) {
                      // The kid is added after a, so creating a as soon as it was added would find
                      // no child here and write "a:no-child".
                      Object* child = self.object()->child(0);
                      self.journal().add(child && child->getComponent<Rec>() ? "a:sees-child"
                                                                             : "a:no-child");
                  };
                  a->recordUpdates = false;
                  root.addChild("kid")->addComponent<Rec>(e.j, "k")->recordUpdates = false;
              }});
     },
     {"a:create", "a:sees-child", "a:enable", "k:create", "k:enable"}},
    {"destroying a component alone: disabled and destroyed, its siblings keep going",
     [](Env& e) {
         e.obj = e.h.engine.instantiate(e.pair());
         // With b's updates recorded, their absence in the second frame shows that b stopped while
         // a went on.
         e.b->recordUpdates = true;
         e.frame();
         e.h.engine.destroy(e.b);
         e.frame();
     },
     {"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update", "b:update",
      "|", "b:disable", "b:destroy", "a:update", "|"}},
    {"application pause and resume reach active components",
     [](Env& e) {
         e.obj = e.h.engine.instantiate(e.pair());
         e.a->recordUpdates = false;
         e.frame();
         e.h.backend.input().pauseApp();
         // The resume entries appear only after the bar of the second frame, so the case needs a
         // third one to see them.
         e.h.backend.input().injectNextFrame({engine::InputEventType::Resumed});
         e.frame();
         e.frame();
     },
     {"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "|", "a:pause",
      "b:pause", "|", "a:resume", "b:resume", "|"}},
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes, so
// it has to stay in Case's namespace.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Lifecycle : public testing::TestWithParam<Case> {};

TEST_P(Lifecycle, StepsComeInOrder) {
    Env env;
    GetParam().run(env);
    EXPECT_EQ(env.j.events, GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Engine, Lifecycle, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& tp) {
                             // Test names may hold only letters, digits and underscores, which the
                             // sentences in name do not keep to. The index is the position in
                             // kCases, so a row inserted in the middle renumbers those after it.
                             return "case" + std::to_string(tp.index);
                         });

TEST(Lifecycle, EngineTeardownDestroysRemainingObjects) {
    Journal j;
    {
        // The inner scope destroys the harness before the journal is read; nothing calls
        // destroy(), so the last two entries come from the teardown alone.
        EngineHarness h;
        h.engine.createObject("x")->addComponent<Rec>(j, "x")->recordUpdates = false;
        h.engine.loop().runFrame();
    }
    EXPECT_EQ(j.events, (Events{"x:create", "x:enable", "x:start", "x:disable", "x:destroy"}));
}

}  // namespace
