/*
 * Runs a tree of objects and their components, one frame at a time, on a backend. A frame settles
 * the clock, applies scene loads and destroys, takes in posted work and input, runs starts,
 * updates and routines, then draws and presents. Flags on each component record which lifecycle
 * steps it has had, and queues of Ref hold starts and destroys until a fixed point of the frame,
 * so game code can change the tree while a pass walks it. Tree changes raise one version number,
 * which tells whether the cached component list is stale.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "platform/log/Log.h"

namespace engine {

using detail::guarded;
using detail::kTimeEpsilon;

Engine::Engine(Backend& backend) : backend_(&backend), root_(std::make_unique<Object>(*this, "")) {}

Engine::~Engine() {
    // Routines first (their frames may refer to components), then every
    // object with its disabled and destroyed steps, then the systems.
    routines_.stopAll();
    // Reads the list afresh each time round, so top-level objects created by a destroyed step are
    // freed as well. Marking comes before freeing, so startRoutine refuses these owners.
    while (!root_->children_.empty()) {
        Object& top = *root_->children_.back();
        markDestroyed(top);
        freeObject(top);
    }
    routines_.stopAll();  // any started by the destroyed steps
    systems_.clear();
}

// ---------------------------------------------------------------- objects

Object* Engine::createObject(std::string name, Object* parent) {
    Object* p = parent ? parent : root_.get();
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* raw = owned.get();
    raw->parent_ = p;
    // Growing the list moves only the owning pointers, so raw stays valid when siblings are added.
    p->children_.push_back(std::move(owned));
    touchHierarchy();
    return raw;
}

// Inside an open build the depth goes 1, 2, 1, so the clone's created and enabled steps wait for
// the outermost endBuild instead of running before the return.
Object* Engine::instantiate(const Template& tmpl, Object* parent) {
    beginBuild();
    Object* root = createObject(tmpl.name + "(Clone)", parent);
    // An exception in the builder must not skip endBuild: the depth would stay raised and
    // components added later would never get their created step. The root is then returned partly
    // filled.
    if (tmpl.build) guarded("the builder", tmpl.name, [&] { tmpl.build(*root); });
    endBuild();
    return root;
}

void Engine::beginBuild() {
    ++buildDepth_;
}

void Engine::endBuild() {
    // An unmatched call is ignored. At a depth of -1 the next beginBuild would reach only 0, and
    // its components would run their steps at once.
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Component>> built;
    // The list is taken over before any step runs, because onCreate may instantiate and so fill
    // and finish a build of its own.
    built.swap(built_);
    // Clears the flag on the whole batch before the first step. A step may activate another object
    // of the batch, and activateSubtree passes over components that are still flagged.
    for (auto& r : built) {
        if (Component* c = r.get()) c->inBuild_ = false;
    }
    for (auto& r : built) {
        Component* c = r.get();
        // Components on inactive objects stay uncreated here; activateSubtree creates them when
        // their object becomes active.
        if (!c || c->created_ || !c->object_->activeInHierarchy()) continue;
        runCreateAndEnable(*c);
    }
}

void Engine::onComponentAttached(Component& c) {
    touchHierarchy();
    if (buildDepth_ > 0) {
        c.inBuild_ = true;
        built_.emplace_back(&c);
        return;
    }
    if (c.object_->activeInHierarchy() && !c.object_->destroyPending_) runCreateAndEnable(c);
}

void Engine::runCreateAndEnable(Component& c) {
    if (c.created_ || c.destroyPending_ || c.object_->destroyPending_) return;
    // Set before the call, so onCreate runs at most once, even if it throws or leads back here.
    c.created_ = true;
    guarded("onCreate", c.name(), [&] { c.onCreate(); });
    // Tested only now, since onCreate may have disabled the component, deactivated its object or
    // already caused the enabled step.
    if (c.isActiveAndEnabled() && !c.enabledCalled_) callEnable(c);
}

void Engine::callEnable(Component& c) {
    c.enabledCalled_ = true;
    // A component disabled and enabled again before its start is queued twice; runStarts drops the
    // second entry because started_ is set by then.
    if (!c.started_) startQueue_.emplace_back(&c);
    guarded("onEnable", c.name(), [&] { c.onEnable(); });
}

void Engine::callDisable(Component& c) {
    c.enabledCalled_ = false;
    guarded("onDisable", c.name(), [&] { c.onDisable(); });
}

void Engine::callDestroy(Component& c) {
    guarded("onDestroy", c.name(), [&] { c.onDestroy(); });
}

void Engine::activateSubtree(Object& o) {
    if (o.destroyPending_ || !o.activeInHierarchy()) return;
    // Walks by index because a step may add components, which would invalidate iterators.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.inBuild_ || c.destroyPending_) continue;
        if (!c.created_) {
            runCreateAndEnable(c);
        } else if (c.enabled_ && !c.enabledCalled_) {
            callEnable(c);
        }
        // The step just run may have deactivated or destroyed this object; the remaining
        // components must then not be enabled.
        if (!o.activeInHierarchy() || o.destroyPending_) return;
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        Object& ch = *o.children_[i];
        if (ch.activeSelf_) activateSubtree(ch);
        if (!o.activeInHierarchy()) return;
    }
}

// Needs no test for children that are already inactive: only components whose enabled step ran get
// the disabled one.
void Engine::deactivateSubtree(Object& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.enabledCalled_) callDisable(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) deactivateSubtree(*o.children_[i]);
    routines_.stopUnder(o);
}

// The marks take effect at once, so find and allComponents pass over the subtree, while the memory
// lives until applyDestroys. A child of an object already marked is itself marked, so destroying
// it again queues nothing.
void Engine::destroy(Object* object) {
    if (!object || object == root_.get() || object->destroyPending_) return;
    markDestroyed(*object);
    routines_.stopUnder(*object);
    destroyQueue_.emplace_back(object);
    touchHierarchy();
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    routines_.stopOwnedBy(*component);
    componentDestroyQueue_.emplace_back(component);
    touchHierarchy();
}

void Engine::markDestroyed(Object& o) {
    o.destroyPending_ = true;
    walkBelow(o, [](Object& x) {
        x.destroyPending_ = true;
        return WalkStep::Into;
    });
}

void Engine::applyDestroys() {
    // Disabled and destroyed steps may destroy more, so batches are swapped out and handled until
    // both queues stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            if (c->enabledCalled_) callDisable(*c);
            if (c->created_) callDestroy(*c);
            routines_.stopOwnedBy(*c);
            auto& list = c->object_->components_;
            auto it =
                std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            touchHierarchy();
        }
        std::vector<Ref<Object>> objects;
        objects.swap(destroyQueue_);
        for (auto& r : objects) {
            if (Object* o = r.get()) freeObject(*o);
        }
    }
}

// The list of objects is fixed before any step runs, and every onDisable in it comes before the
// first onDestroy, so a destroyed step can still reach the other objects of the subtree.
void Engine::freeObject(Object& o) {
    // Disabled, then destroyed steps for the whole subtree, parents first.
    std::vector<Object*> order{&o};
    walkBelow(o, [&](Object& x) {
        order.push_back(&x);
        return WalkStep::Into;
    });
    for (Object* x : order) {
        for (std::size_t i = 0; i < x->components_.size(); ++i) {
            Component& c = *x->components_[i];
            if (c.enabledCalled_) callDisable(c);
        }
    }
    for (Object* x : order) {
        for (std::size_t i = 0; i < x->components_.size(); ++i) {
            Component& c = *x->components_[i];
            if (c.created_ && !c.destroyPending_) {
                c.destroyPending_ = true;
                callDestroy(c);
            }
        }
    }
    routines_.stopUnder(o);
    Object* parent = o.parent_;
    auto& sib = parent->children_;
    // Searched for after the steps, as they may have changed the sibling list.
    auto it = std::find_if(sib.begin(), sib.end(), [&o](const auto& p) { return p.get() == &o; });
    if (it != sib.end()) {
        // Taken out of the list before it is deleted, so no destructor runs while the vector is
        // shifting its elements.
        std::unique_ptr<Object> owned = std::move(*it);
        sib.erase(it);
        owned.reset();
    }
    touchHierarchy();
}

Object* Engine::find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view first = nameOrPath.substr(0, slash);
        // For "a/b/c", each active top-level object named "a" is asked for "b/c" until one has a
        // live, active match, so a first "a" without it does not end the search.
        for (const auto& top : root_->children_) {
            if (top->name_ != first || top->destroyPending_ || !top->activeSelf_) continue;
            Object* o = top->findChild(nameOrPath.substr(slash + 1));
            if (o && !o->destroyPending_ && o->activeInHierarchy()) return o;
        }
        return nullptr;
    }
    // Depth-first in hierarchy order over active, live objects.
    Object* found = nullptr;
    walkBelow(*root_, [&](Object& o) {
        if (o.destroyPending_ || !o.activeSelf_) return WalkStep::Over;
        if (o.name_ != nameOrPath) return WalkStep::Into;
        found = &o;
        return WalkStep::Stop;
    });
    return found;
}

int Engine::rootCount() const {
    return static_cast<int>(root_->children_.size());
}

Object* Engine::root(int index) const {
    return root_->child(index);
}

const std::vector<Component*>& Engine::allComponents() {
    // The cached version starts at the largest value, so the first call builds the list. It
    // includes inactive components, and the next rebuild overwrites it, so callers that run game
    // code loop over a copy.
    if (componentsCachedAt_ == hierarchyVersion_) return componentsCache_;
    componentsCache_.clear();
    walkBelow(*root_, [&](const Object& o) {
        if (o.destroyPending_) return WalkStep::Over;
        for (const auto& c : o.components_) {
            if (!c->destroyPending_) componentsCache_.push_back(c.get());
        }
        return WalkStep::Into;
    });
    componentsCachedAt_ = hierarchyVersion_;
    return componentsCache_;
}

bool Engine::anotherInstance(const Component& self, bool (*isT)(const Component*)) const {
    return walkBelow(*root_, [&](const Object& o) {
        if (o.destroyPending_) return WalkStep::Over;
        for (const auto& c : o.components_) {
            // Only created components count. When one build holds two instances, the first to be
            // created finds no other, and the second then finds the first.
            if (c.get() != &self && c->created_ && !c->destroyPending_ && isT(c.get()))
                return WalkStep::Stop;
        }
        return WalkStep::Into;
    });
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(const std::string& name) const {
    return scenes_.count(name) != 0;
}

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        platform::log("scene not found: " + name);
        return;
    }
    // A later request before the load is applied replaces this one.
    pendingScene_ = name;
    scenePending_ = true;
}

void Engine::applySceneLoad() {
    if (!scenePending_) return;
    // Cleared first, and the name copied, so a loadScene made by a destroyed step or by the
    // builder stays pending for the next call.
    scenePending_ = false;
    const std::string name = pendingScene_;

    // Persistent objects inside objects that go are lifted to the top level.
    std::vector<Object*> lifted;
    // Collected first and moved afterwards, since setParent changes the lists being walked. The
    // walk stops at a persistent object, so those below it move along with it.
    for (auto& top : root_->children_) {
        if (top->persistent_ || top->destroyPending_) continue;
        walkBelow(*top, [&](Object& o) {
            if (!o.persistent_) return WalkStep::Into;
            lifted.push_back(&o);
            return WalkStep::Over;
        });
    }
    for (Object* o : lifted) o->setParent(nullptr, true);
    std::vector<Object*> doomed;
    for (auto& top : root_->children_) {
        if (!top->persistent_) doomed.push_back(top.get());
    }
    for (Object* o : doomed) destroy(o);
    // Frees the old scene now, so its objects are gone before the new one is built.
    applyDestroys();

    sceneName_ = name;
    // A copy, so the builder may register its own scene name again without replacing the function
    // that is running.
    const SceneBuilder builder = scenes_[name];
    beginBuild();
    guarded("the scene builder", name, [&] { builder(*this); });
    endBuild();
    for (auto& s : systems_) s->onSceneLoaded(*this, name);
}

// ---------------------------------------------------------------- the frame

void Engine::handlePosted() {
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap. Work that posts again would otherwise deadlock; what it
        // posts runs next frame.
        std::lock_guard<std::mutex> lock(postMutex_);
        work.swap(posted_);
    }
    for (auto& w : work) guarded("posted work", "main thread queue", w);
}

void Engine::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(work));
}

void Engine::readInput() {
    events_.clear();
    backend_->pollEvents(events_);
    for (auto& s : systems_) s->onEvents(*this, events_);
    for (const InputEvent& e : events_) {
        if (e.type == InputEventType::Quit) quit_ = true;
        if (e.type != InputEventType::Paused && e.type != InputEventType::Resumed) continue;
        const bool paused = e.type == InputEventType::Paused;
        const std::vector<Component*> comps = allComponents();
        for (Component* c : comps) {
            if (c->created_ && c->isActiveAndEnabled()) {
                guarded("onApplicationPause", c->name(), [&] { c->onApplicationPause(paused); });
            }
        }
    }
}

void Engine::runStarts() {
    // Components enabled by an onStart are started in this same call, before the frame's updates.
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        for (auto& r : queue) {
            Component* c = r.get();
            // An inactive component loses its entry here, but callEnable queues it again because
            // started_ is still false.
            if (!c || c->started_ || c->inBuild_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            guarded("onStart", c->name(), [&] { c->onStart(); });
        }
    }
}

void Engine::runUpdates() {
    // Components added by an update are not in this copy and first update next frame, after their
    // start. Destroying one only queues it, so the pointers hold.
    const std::vector<Component*> comps = allComponents();
    for (Component* c : comps) {
        if (c->started_ && c->isActiveAndEnabled()) {
            guarded("onUpdate", c->name(), [&] { c->onUpdate(); });
        }
    }
}

void Engine::runGui() {
    Gui gui(screenWidth(), screenHeight());
    const std::vector<Component*> comps = allComponents();
    // Not only started components: an overlay built by a scene load at the end
    // of this frame (a fade from black) must cover the scene's first drawing.
    for (Component* c : comps) {
        // A component enabled late in the frame can get onGUI before onStart, so onGUI must not
        // rely on what onStart sets up.
        if (c->enabledCalled_ && c->isActiveAndEnabled()) {
            guarded("onGUI", c->name(), [&] { c->onGUI(gui); });
        }
    }
    for (auto& s : systems_) s->drawGui(*this, gui);
    gui.flush(renderer());
    for (auto& s : systems_) s->drawTop(*this, renderer());
}

void Engine::setGamePaused(bool paused) {
    if (paused == gamePaused_) return;
    gamePaused_ = paused;
    audio().pauseAll(paused);
}

void Engine::runFrame() {
    inFrame_ = true;
    ++frameCount_;
    // The first frame has no measured time: it reports the nominal step, 1/60 s at 60 fps, and
    // both clocks stay at 0. Later frames add the last measured time, capped so that a 2 s stall
    // counts as 1/3 s.
    if (presented_) {
        unscaledDeltaTime_ = std::clamp(nextDelta_, 0.0, kMaxFrameTime);
        unscaledTime_ += unscaledDeltaTime_;
        deltaTime_ = gamePaused_ ? 0.0 : unscaledDeltaTime_;
        time_ += deltaTime_;
    } else {
        unscaledDeltaTime_ = 1.0 / targetFps_;
        deltaTime_ = gamePaused_ ? 0.0 : unscaledDeltaTime_;
    }

    applySceneLoad();  // asked for between frames
    applyDestroys();
    handlePosted();
    readInput();
    runStarts();
    for (auto& s : systems_) s->beforeUpdate(*this);
    runUpdates();
    routines_.runPass();
    for (auto& s : systems_) s->afterUpdate(*this);
    applyDestroys();
    applySceneLoad();
    // Catches destroys asked for while the new scene was built, so those objects are gone before
    // drawing.
    applyDestroys();

    RenderBackend& r = renderer();
    r.beginFrame(screenWidth(), screenHeight(), clear_);
    for (auto& s : systems_) s->draw(*this, r);
    runGui();
    r.endFrame();

    nextDelta_ = backend_->present(targetFps_);
    presented_ = true;
    // Audio gets the measured time even while the game is paused; the clocks add the same value at
    // the next frame's start.
    audio().update(std::clamp(nextDelta_, 0.0, kMaxFrameTime));
    for (auto& s : systems_) s->afterFrame(*this);
    inFrame_ = false;
}

void Engine::run() {
    while (!quit_) runFrame();
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) runFrame();
}

void Engine::runSeconds(double seconds) {
    // On a new engine with frames of exactly 1/60 s, 0.1 s takes seven frames, starting at 0 to
    // 6/60; a later call takes six. The epsilon avoids an extra frame when the sum falls just
    // short. One frame runs even for zero seconds.
    const double end = unscaledTime_ + seconds;
    // The clock of a frame is the sum of the frame times before it, so run
    // until a frame starts at or after the end.
    runFrame();
    while (unscaledTime_ + kTimeEpsilon < end && !quit_) runFrame();
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::startRoutine(Component& owner, Routine routine) {
    // An empty routine or an inactive or destroyed owner yields an empty handle, and the routine
    // is dropped without being handed to the scheduler.
    if (!routine.valid()) return {};
    if (owner.destroyPending_ || !owner.object_ || owner.object_->destroyPending_ ||
        !owner.object_->activeInHierarchy()) {
        platform::log("routine not started: \"" + (owner.object_ ? owner.name() : std::string()) +
                      "\" is inactive or destroyed");
        return {};
    }
    return routines_.start(owner, std::move(routine));
}

void Engine::stopRoutine(const RoutineHandle& handle) {
    handle.stop();
}

void Engine::stopAllRoutines(const Component& owner) {
    routines_.stopOwnedBy(owner);
}

int Engine::routineCount() const {
    return routines_.count();
}

}  // namespace engine
