/*
 * Drives components through their steps by changing flags on the component and then calling its
 * virtual step through guarded. Activity changes reach it through the enable, disable and subtree
 * functions, while the per-frame passes take a list of components and filter it by those flags.
 * callEnable feeds startQueue_, runStarts drains it, and runUpdates skips whatever has not
 * started, so runStarts has to come before runUpdates for a new component to update in the same
 * frame.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Guarded.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

using detail::guarded;

void Lifecycle::runCreateAndEnable(Component& c) {
    if (c.created_ || c.destroyPending_ || c.object_->destroyPending_) return;
    // Set before the call, so that an onCreate which toggles its own object's activity does not
    // get created a second time.
    c.created_ = true;
    guarded("onCreate", c.name(), [&] { c.onCreate(); });
    // Checked after onCreate, which may have disabled the component, or already enabled it through
    // setEnabled; enabledCalled_ prevents a second onEnable.
    if (c.isActiveAndEnabled() && !c.enabledCalled_) callEnable(c);
}

void Lifecycle::callEnable(Component& c) {
    c.enabledCalled_ = true;
    // A component disabled and enabled again before its start is queued twice; runStarts drops the
    // second entry by its started_ check.
    if (!c.started_) startQueue_.emplace_back(&c);
    guarded("onEnable", c.name(), [&] { c.onEnable(); });
}

void Lifecycle::callDisable(Component& c) {
    c.enabledCalled_ = false;
    guarded("onDisable", c.name(), [&] { c.onDisable(); });
}

void Lifecycle::callDestroy(Component& c) {
    guarded("onDestroy", c.name(), [&] { c.onDestroy(); });
}

void Lifecycle::activateSubtree(Object& o) {
    if (o.destroyPending_ || !o.activeInHierarchy()) return;
    // Walks by index because a step may add components to this list, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < o.components_.list_.size(); ++i) {
        Component& c = *o.components_.list_[i];
        if (c.inBuild_ || c.destroyPending_) continue;
        if (!c.created_) {
            runCreateAndEnable(c);
        } else if (c.enabled_ && !c.enabledCalled_) {
            callEnable(c);
        }
        // The step just run may have deactivated or destroyed this object, in which case the
        // remaining components must not be enabled.
        if (!o.activeInHierarchy() || o.destroyPending_) return;
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        Object& ch = *o.children_[i];
        if (ch.activeSelf_) activateSubtree(ch);
        if (!o.activeInHierarchy()) return;
    }
}

void Lifecycle::deactivateSubtree(Object& o) {
    for (std::size_t i = 0; i < o.components_.list_.size(); ++i) {
        Component& c = *o.components_.list_[i];
        // enabledCalled_ limits onDisable to components whose onEnable ran, so parts of the
        // subtree that were already inactive are passed over.
        if (c.enabledCalled_) callDisable(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) deactivateSubtree(*o.children_[i]);
    routines_->stopUnder(o);
}

void Lifecycle::runStarts() {
    // Repeats because an onStart may enable further components; they land in the emptied
    // startQueue_ and start within this same call. The swap keeps such additions out of the vector
    // being iterated.
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        for (auto& r : queue) {
            Component* c = r.get();
            // A component that is inactive by now loses its place here, but started_ stays false,
            // so its next callEnable queues it again.
            if (!c || c->started_ || c->inBuild_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            guarded("onStart", c->name(), [&] { c->onStart(); });
        }
    }
}

void Lifecycle::runUpdates(const std::vector<Component*>& comps) {
    for (Component* c : comps) {
        // Tested for each component as its turn comes, since an earlier onUpdate in this pass may
        // have disabled it.
        if (c->started_ && c->isActiveAndEnabled()) {
            guarded("onUpdate", c->name(), [&] { c->onUpdate(); });
        }
    }
}

void Lifecycle::runGui(const std::vector<Component*>& comps, Gui& gui) {
    // Not only started components: an overlay built by a scene load at the end
    // of this frame (a fade from black) must cover the scene's first drawing.
    for (Component* c : comps) {
        if (c->enabledCalled_ && c->isActiveAndEnabled()) {
            guarded("onGUI", c->name(), [&] { c->onGUI(gui); });
        }
    }
}

void Lifecycle::sendApplicationPause(const std::vector<Component*>& comps, bool paused) {
    for (Component* c : comps) {
        if (c->created_ && c->isActiveAndEnabled()) {
            guarded("onApplicationPause", c->name(), [&] { c->onApplicationPause(paused); });
        }
    }
}

}  // namespace engine
