#pragma once
// The engine: the object tree, scenes, the frame loop, time, routines,
// pluggable per-frame systems and the main-thread queue. The order of the
// steps of a frame (runFrame) is described in docs/engine.md.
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
#include "engine/core/Gui.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// A deterministic builder of a subtree: Engine::instantiate makes a root
// object named "<name>(Clone)" and calls build(root) to fill it (components,
// children, transforms). Components added by the builder run their created
// and enabled steps only after the whole subtree is built.
struct Template {
    std::string name;
    std::function<void(Object& root)> build;
};

using SceneBuilder = std::function<void(Engine&)>;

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

class Engine {
  public:
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Backend& backend() const { return *backend_; }
    RenderBackend& renderer() const { return backend_->renderer(); }
    TextRasterizer& text() const { return backend_->text(); }
    AudioBackend& audio() const { return backend_->audio(); }
    int screenWidth() const { return backend_->screenWidth(); }
    int screenHeight() const { return backend_->screenHeight(); }

    // ---- objects
    // A new active object, top level when parent is nullptr.
    Object* createObject(std::string name, Object* parent = nullptr);
    // Builds a copy of the template under parent (top level for nullptr), at
    // the origin with no rotation; created and enabled run for the subtree
    // (when active) before it returns.
    Object* instantiate(const Template& tmpl, Object* parent = nullptr);
    // Groups object creation like a scene build: components added between
    // beginBuild and the matching endBuild run created/enabled at endBuild.
    void beginBuild();
    void endBuild();
    // Deferred to the end of the frame; the subtree goes too and its routines
    // stop at once. Null is ignored; destroying twice is harmless.
    void destroy(Object* object);
    void destroy(Component* component);

    // The first active, not destroyed object with this name in hierarchy
    // order; a name with '/' is a path from a top-level object ("a/b").
    Object* find(std::string_view nameOrPath) const;
    // The live instance of T on an active object (the first in hierarchy
    // order if there are several), or nullptr.
    template <class T>
    T* findByType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findAllByType(bool includeInactive = false) const;

    int rootCount() const;
    Object* root(int index) const;  // top-level objects in hierarchy (drawing) order
    // Changes whenever an object or component is added, moved, reordered or
    // removed; caches of the tree can compare it.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Every component of the tree in hierarchy order (destroyed ones excluded),
    // cached between changes.
    const std::vector<Component*>& allComponents();

    // ---- scenes
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    // Takes effect at the end of the current frame (asked for between frames:
    // at the start of the next one). An unknown name logs
    // "scene not found: <name>" and keeps the current scene.
    void loadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // ---- the frame
    void runFrame();
    void run();  // until quit()
    void runFrames(int count);
    // Runs frames until the unscaled clock has advanced by at least seconds
    // (the same as game time unless the game is paused meanwhile).
    void runSeconds(double seconds);
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    bool inFrame() const { return inFrame_; }
    void setTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 60; }
    int targetFrameRate() const { return targetFps_; }
    void setClearColor(Color c) { clear_ = c; }

    // ---- time (the time scale stays 1)
    // Game time stops while the game is paused (a full-screen advert covers
    // it, as a phone pauses the app beneath one): deltaTime() is 0 and time()
    // stands still, so timers, routines and animations on game time wait.
    // The unscaled clock keeps running for what is shown over the game.
    double deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double timeScale() const { return 1.0; }
    // Pausing also holds every audio voice (AudioBackend::pauseAll); takes
    // effect from the next frame's time on.
    void setGamePaused(bool paused);
    bool gamePaused() const { return gamePaused_; }
    long long frameCount() const { return frameCount_; }

    // ---- input of the current frame
    std::span<const InputEvent> events() const { return events_; }

    // ---- systems
    template <class T>
    T& addSystem(std::unique_ptr<T> system);
    template <class T>
    T* system() const;

    // ---- main-thread queue: safe from any thread; handled at the start of
    // the next frame, in order.
    void post(std::function<void()> work);

    // ---- routines
    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines(const Component& owner);
    int routineCount() const;  // running routines

  private:
    friend class Object;
    friend class Component;

    void touchHierarchy() { ++hierarchyVersion_; }
    void onComponentAttached(Component& c);
    void runCreateAndEnable(Component& c);
    void activateSubtree(Object& o);
    void deactivateSubtree(Object& o);
    void markDestroyed(Object& o);
    void applyDestroys();
    void freeObject(Object& o);
    void applySceneLoad();
    void runStarts();
    void runUpdates();
    void runGui();
    void handlePosted();
    void readInput();
    void callEnable(Component& c);
    void callDisable(Component& c);
    void callDestroy(Component& c);
    bool anotherInstance(const Component& self, bool (*isT)(const Component*)) const;

    Backend* backend_;
    std::unique_ptr<Object> root_;  // hidden parent of the top-level objects
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t componentsCachedAt_ = ~std::uint64_t(0);
    std::vector<Component*> componentsCache_;

    int buildDepth_ = 0;
    std::vector<Ref<Component>> built_;  // added during the open build
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    bool scenePending_ = false;

    RoutineScheduler routines_{*this};

    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::vector<InputEvent> events_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;

    int targetFps_ = 60;
    Color clear_{0, 0, 0, 1};
    double deltaTime_ = 1.0 / 60;
    double time_ = 0;
    double unscaledDeltaTime_ = 1.0 / 60;
    double unscaledTime_ = 0;
    bool gamePaused_ = false;
    double nextDelta_ = 0;  // frame time measured by the last present
    bool presented_ = false;
    long long frameCount_ = 0;
    bool inFrame_ = false;
    bool quit_ = false;
};

// ---------------------------------------------------------------- templates

template <class T>
T* Engine::findByType(bool includeInactive) const {
    return root_->getComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Engine::findAllByType(bool includeInactive) const {
    return root_->getComponentsInChildren<T>(includeInactive);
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
    bool other = e.anotherInstance(
        *this, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    if (other) {
        e.destroy(object_);
        return false;
    }
    object_->setPersistent(true);
    return true;
}

}  // namespace engine
