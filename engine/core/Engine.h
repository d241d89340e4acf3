#pragma once
// The engine: the object tree, scenes, the frame loop, time, routines,
// pluggable per-frame systems and the main-thread queue, each a part of its
// own reached through the engine. The order of the steps of a frame
// (FrameLoop::runFrame) is described in docs/engine.md.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameClock.h"
#include "engine/core/Gui.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneRegistry.h"

namespace engine {

// A deterministic builder of a subtree: Engine::instantiate makes a root
// object named "<name>(Clone)" and calls build(root) to fill it (components,
// children, transforms). Components added by the builder run their created
// and enabled steps only after the whole subtree is built.
struct Template {
    std::string name;
    std::function<void(Object& root)> build;
};

// A hook into the frame for a subsystem the core does not know (input, UI
// event routing, rendering, audio). Every method is optional.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void onEvents(Engine& engine, std::span<const InputEvent> events) {
        (void)engine, (void)events;
    }
    virtual void beforeUpdate(Engine& engine) { (void)engine; }
    virtual void afterUpdate(Engine& engine) { (void)engine; }
    // Draws the scene between the renderer's beginFrame and endFrame.
    virtual void draw(Engine& engine, RenderBackend& renderer) { (void)engine, (void)renderer; }
    // Immediate-mode draws after the components' onGUI.
    virtual void drawGui(Engine& engine, Gui& gui) { (void)engine, (void)gui; }
    // Draws above everything, the immediate-mode overlay included (a
    // full-screen advert over a fade), just before the renderer's endFrame.
    virtual void drawTop(Engine& engine, RenderBackend& renderer) { (void)engine, (void)renderer; }
    virtual void afterFrame(Engine& engine) { (void)engine; }
    // After a scene was built (its objects ran created and enabled).
    virtual void onSceneLoaded(Engine& engine, const std::string& name) {
        (void)engine, (void)name;
    }
};

// The engine owns its parts, each with one job, and is the way to reach them:
// the object tree, the component lifecycle behind it, the scene registry, the
// game clock, the routine scheduler, the main-thread queue, the frame loop
// and the frame systems. It is not copyable (its parts are not).
class Engine {
  public:
    static constexpr double kMaxFrameTime = GameClock::kMaxFrameTime;

    explicit Engine(Backend& backend);
    ~Engine();

    Backend& backend() const { return *backend_; }
    RenderBackend& renderer() const { return backend_->renderer(); }
    TextRasterizer& text() const { return backend_->text(); }
    AudioBackend& audio() const { return backend_->audio(); }
    int screenWidth() const { return backend_->screenWidth(); }
    int screenHeight() const { return backend_->screenHeight(); }

    // ---- objects (the tree's own calls, for brevity)
    Object* createObject(std::string name, Object* parent = nullptr) {
        return tree_->create(std::move(name), parent);
    }
    // Builds a copy of the template under parent (top level for nullptr), at
    // the origin with no rotation; created and enabled run for the subtree
    // (when active) before it returns.
    Object* instantiate(const Template& tmpl, Object* parent = nullptr);
    void destroy(Object* object) { tree_->destroy(object); }
    void destroy(Component* component) { tree_->destroy(component); }
    Object* find(std::string_view nameOrPath) const { return tree_->find(nameOrPath); }
    // The live instance of T on an active object (the first in hierarchy
    // order if there are several), or nullptr.
    template <class T>
    T* findByType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findAllByType(bool includeInactive = false) const;

    // ---- the parts
    ObjectTree& tree() const { return *tree_; }
    SceneRegistry& scenes() const { return *scenes_; }
    GameClock& clock() const { return *clock_; }
    RoutineScheduler& routines() const { return *routines_; }
    MainThreadQueue& mainThread() const { return *mainThread_; }
    FrameLoop& loop() const { return *loop_; }

    // ---- systems
    template <class T>
    T& addSystem(std::unique_ptr<T> system);
    template <class T>
    T* system() const;

  private:
    friend class Object;
    friend class Component;
    friend class FrameLoop;

    // Built in this order and ended in reverse (see ~Engine for the objects).
    Backend* backend_;
    std::unique_ptr<GameClock> clock_;
    std::unique_ptr<SceneRegistry> scenes_;
    std::unique_ptr<MainThreadQueue> mainThread_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<ObjectTree> tree_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::unique_ptr<FrameLoop> loop_;
};

// ---------------------------------------------------------------- templates

template <class T>
T* Engine::findByType(bool includeInactive) const {
    return tree_->hiddenRoot().components().inChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Engine::findAllByType(bool includeInactive) const {
    return tree_->hiddenRoot().components().allInChildren<T>(includeInactive);
}

template <class T>
T& Engine::addSystem(std::unique_ptr<T> system) {
    static_assert(std::is_base_of_v<FrameSystem, T>, "systems derive from engine::FrameSystem");
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
T* Engine::system() const {
    for (const auto& s : systems_) {
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
}

template <class T>
bool Component::keepSingleInstance() {
    static_assert(std::is_base_of_v<Component, T>);
    Engine& e = engine();
    bool other = e.tree().anotherInstance(
        *this, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    if (other) {
        e.destroy(object_);
        return false;
    }
    object_->setPersistent(true);
    return true;
}

}  // namespace engine
