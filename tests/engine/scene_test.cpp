/*
 * Runs scene changes and object lookups on a real engine held by a harness. SceneEnv registers two
 * scenes, menu and level, whose components write to one shared journal, so a test can compare the
 * exact order of their lifecycle calls. A load request is carried out by runFrame, not by
 * loadScene, so its result is checked after a frame. The Find tests need no scene: they create
 * objects directly and look them up by name, path or component type.
 */
#include <gtest/gtest.h>

#include "tests/engine/engine_test_util.h"
#include "tests/support/engine_harness.h"

using namespace enginetest;
using engine::Object;
using engine::Ref;
using Events = std::vector<std::string>;

namespace {

// A once-per-process component, like a music player that outlives scenes.
class Music : public engine::Component {
  public:
    explicit Music(Journal& j) : j_(j) {}
    void onCreate() override {
        // A refused copy stops here without journaling a create, but its onDestroy still reports.
        // So the second Music shows up as one music:duplicate and a later music:destroy, with no
        // enable or start between them.
        if (!keepSingleInstance<Music>()) {
            j_.add("music:duplicate");
            return;
        }
        j_.add("music:create");
    }
    void onEnable() override { j_.add("music:enable"); }
    void onStart() override { j_.add("music:start"); }
    void onDestroy() override { j_.add("music:destroy"); }

  private:
    Journal& j_;
};

struct SceneEnv {
    // Declared before the harness, so it is destroyed after it: components keep a reference to the
    // journal and can still write to it while the engine is torn down.
    Journal j;
    EngineHarness h;

    SceneEnv() {
        h.engine.scenes().registerScene("menu", [this](engine::Engine& e) {
            e.createObject("Music")->addComponent<Music>(j);
            Object* menu = e.createObject("Menu");
            // With updates left out, the expected lists do not depend on how many frames a test
            // runs.
            menu->addComponent<Rec>(j, "menu")->recordUpdates = false;
            // A persistent object inside one that goes: lifted out and kept.
            menu->addChild("Keeper")->setPersistent(true);
        });
        h.engine.scenes().registerScene("level", [this](engine::Engine& e) {
            e.createObject("Level")->addComponent<Rec>(j, "level")->recordUpdates = false;
        });
    }
};

TEST(Scenes, PersistentSingletonSurvivesAndItsSecondCopyDestroysItself) {
    SceneEnv env;
    engine::Engine& e = env.h.engine;
    e.scenes().loadScene("menu");  // between frames: applied at the start of the next one
    e.loop().runFrame();
    ASSERT_EQ(e.scenes().sceneName(), "menu");
    Ref<Music> first = e.findByType<Music>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(e.find("Menu"));

    e.scenes().loadScene("level");
    e.loop().runFrame();
    EXPECT_EQ(e.scenes().sceneName(), "level");
    EXPECT_FALSE(e.find("Menu"));
    EXPECT_TRUE(e.find("Level"));
    EXPECT_TRUE(e.find("Keeper"));
    EXPECT_EQ(e.find("Keeper")->parent(), nullptr);
    EXPECT_EQ(e.findByType<Music>(), first.get());

    e.scenes().loadScene("menu");
    e.loop().runFrame();
    e.loop().runFrame();
    // The argument true counts inactive objects too, so a duplicate that was merely switched off
    // would make this 2.
    EXPECT_EQ(e.findAllByType<Music>(true).size(), 1u);
    EXPECT_EQ(e.findByType<Music>(), first.get());
    // The journal covers three loads: menu, level, menu again. In each, the old scene is disabled
    // and destroyed before the new one creates anything, and starts come after the whole scene is
    // built. The first Music never reports a destroy; the one near the end is the duplicate's.
    EXPECT_EQ(env.j.events,
              (Events{"music:create", "music:enable", "menu:create", "menu:enable", "music:start",
                      "menu:start", "menu:disable", "menu:destroy", "level:create", "level:enable",
                      "level:start", "level:disable", "level:destroy", "music:duplicate",
                      "menu:create", "menu:enable", "music:destroy", "menu:start"}));
}

TEST(Scenes, LoadAskedDuringAFrameTakesEffectAtItsEnd) {
    SceneEnv env;
    engine::Engine& e = env.h.engine;
    e.scenes().loadScene("menu");
    e.loop().runFrame();
    Rec* menu = e.find("Menu")->getComponent<Rec>();
    // Starts as true so that the test fails if the hook never runs.
    bool levelSeenInSameUpdate = true;
    menu->updateHook = [&](Rec& self) {
        self.engine().scenes().loadScene("level");
        levelSeenInSameUpdate = self.engine().find("Level") != nullptr;
    };
    e.loop().runFrame();
    EXPECT_FALSE(levelSeenInSameUpdate);
    EXPECT_EQ(e.scenes().sceneName(), "level");
    EXPECT_TRUE(e.find("Level"));
}

TEST(Scenes, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    SceneEnv env;
    engine::Engine& e = env.h.engine;
    e.scenes().loadScene("menu");
    e.loop().runFrame();
    e.scenes().loadScene("nowhere");
    e.loop().runFrame();
    EXPECT_TRUE(env.h.logged("scene not found: nowhere"));
    EXPECT_EQ(e.scenes().sceneName(), "menu");
    EXPECT_TRUE(e.find("Menu"));
}

TEST(Find, ByNameSearchesActiveLiveObjectsInHierarchyOrder) {
    EngineHarness h;
    engine::Engine& e = h.engine;
    Object* a = e.createObject("a");
    Object* deep = a->addChild("x")->addChild("target");
    Object* later = e.createObject("target");
    Object* hidden = e.createObject("hidden");
    hidden->setActive(false);
    // The clone gets the suffix "(Clone)", which is why the plain name "item" finds nothing below.
    Object* clone = e.instantiate({"item", [](Object& root) { root.addChild("tap"); }});

    EXPECT_EQ(e.find("target"), deep);  // depth-first: a's subtree comes before later roots
    EXPECT_EQ(e.find("a/x/target"), deep);
    EXPECT_EQ(e.find("item(Clone)"), clone);
    EXPECT_EQ(e.find("item(Clone)/tap"), clone->child(0));
    EXPECT_EQ(e.find("item"), nullptr);
    EXPECT_EQ(e.find("hidden"), nullptr);
    // Roots keep their creation order: a, later, hidden, clone. Index 2 is the hidden object,
    // still in the tree although find skips it.
    EXPECT_EQ(hidden, e.tree().root(2));

    e.destroy(deep);  // gone from lookups at once, freed at the end of the frame
    EXPECT_EQ(e.find("target"), later);
    // x itself stays switched on; an inactive parent is enough to hide it from the path lookup.
    a->setActive(false);
    EXPECT_EQ(e.find("a/x"), nullptr);
}

TEST(Find, ByTypeFindsTheLiveInstance) {
    Journal j;
    EngineHarness h;
    engine::Engine& e = h.engine;
    EXPECT_EQ(e.findByType<Rec>(), nullptr);
    Object* off = e.createObject("off");
    off->setActive(false);
    Rec* inactive = off->addComponent<Rec>(j, "off");
    EXPECT_EQ(e.findByType<Rec>(), nullptr);
    EXPECT_EQ(e.findByType<Rec>(true), inactive);
    Rec* live = e.createObject("on")->addComponent<Rec>(j, "on");
    EXPECT_EQ(e.findByType<Rec>(), live);
    // A lookup by base class also matches derived components.
    EXPECT_EQ(e.findByType<engine::Component>(), live);
    e.destroy(live->object());
    EXPECT_EQ(e.findByType<Rec>(), nullptr);
    // The one left is the inactive component; the destroyed one is not counted even when inactive
    // ones are.
    EXPECT_EQ(e.findAllByType<Rec>(true).size(), 1u);
}

}  // namespace
