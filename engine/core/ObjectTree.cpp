/*
 * Keeps the objects below a hidden root and takes them from creation to a delayed removal.
 * Destroying marks the target, stops its routines and queues a Ref; applyDestroys later drains
 * both queues, runs the disable and destroy steps and gives up the memory. Components attached
 * during a build wait in a list until the outermost build ends. Changes made here end in touch,
 * whose version number tells allComponents that its cached list is stale.
 */
#include "engine/core/ObjectTree.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

ObjectTree::ObjectTree(Engine& engine, Lifecycle& lifecycle, RoutineScheduler& routines)
    : lifecycle_(&lifecycle), routines_(&routines), root_(std::make_unique<Object>(engine, "")) {}

Object* ObjectTree::create(std::string name, Object* parent) {
    Object* p = parent ? parent : root_.get();
    auto owned = std::make_unique<Object>(root_->engine(), std::move(name));
    // Taken before the move below empties owned; from then on the parent's child list is the
    // owner.
    Object* raw = owned.get();
    raw->parent_ = p;
    p->children_.push_back(std::move(owned));
    touch();
    return raw;
}

void ObjectTree::beginBuild() {
    ++buildDepth_;
}

void ObjectTree::endBuild() {
    if (buildDepth_ == 0) return;
    // Builds nest: at depth 2 the first endBuild leaves 1 and returns, the second reaches 0 and
    // runs the steps.
    if (--buildDepth_ > 0) return;
    // Swapped out first, so a create step that opens another build fills a fresh list instead of
    // growing the one being looped over.
    std::vector<Ref<Component>> built;
    built.swap(built_);
    // All flags are cleared before the first create step, so no step sees a later component still
    // marked as in build.
    for (auto& r : built) {
        if (Component* c = r.get()) c->inBuild_ = false;
    }
    for (auto& r : built) {
        Component* c = r.get();
        // Earlier steps can have changed things: the component may be gone, already created, or on
        // an object that is now inactive.
        if (!c || c->created_ || !c->object_->activeInHierarchy()) continue;
        lifecycle_->runCreateAndEnable(*c);
    }
}

void ObjectTree::attached(Component& c) {
    touch();
    if (buildDepth_ > 0) {
        c.inBuild_ = true;
        built_.emplace_back(&c);
        return;
    }
    if (c.object_->activeInHierarchy() && !c.object_->destroyPending_) {
        lifecycle_->runCreateAndEnable(c);
    }
}

void ObjectTree::destroy(Object* object) {
    if (!object || object == root_.get() || object->destroyPending_) return;
    // Marked before the routines stop, because stopping can resume routines that waited on them,
    // and those must already see the subtree as destroyed.
    markDestroyed(*object);
    routines_->stopUnder(*object);
    destroyQueue_.emplace_back(object);
    touch();
}

void ObjectTree::destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    routines_->stopOwnedBy(*component);
    componentDestroyQueue_.emplace_back(component);
    touch();
}

void ObjectTree::markDestroyed(Object& o) {
    o.destroyPending_ = true;
    walkBelow(o, [](Object& x) {
        x.destroyPending_ = true;
        return WalkStep::Into;
    });
}

void ObjectTree::applyDestroys() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Components go before objects: freeObject skips the destroy step of a component already
        // marked, so freeComponent must have run it by then. The outer loop repeats because these
        // steps can queue more destroys.
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& r : comps) {
            if (Component* c = r.get()) freeComponent(*c);
        }
        std::vector<Ref<Object>> objects;
        objects.swap(destroyQueue_);
        for (auto& r : objects) {
            if (Object* o = r.get()) freeObject(*o);
        }
    }
}

void ObjectTree::freeComponent(Component& c) {
    // Each closing step runs only if its opening step did: no disable without an enable, no
    // destroy without a create.
    if (c.enabledCalled_) lifecycle_->callDisable(c);
    if (c.created_) lifecycle_->callDestroy(c);
    routines_->stopOwnedBy(c);
    auto& list = c.object_->components_.list_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    // The erase gives up the list's hold on c, so c must not be used after it.
    if (it != list.end()) list.erase(it);
    touch();
}

// Flattens the subtree into a list, then makes two passes. For A with child B the order is disable
// A, disable B, destroy A, destroy B. The object must have a parent, so the hidden root cannot be
// passed in.
void ObjectTree::freeObject(Object& o) {
    // Disabled, then destroyed steps for the whole subtree, parents first.
    std::vector<Object*> order{&o};
    walkBelow(o, [&](Object& x) {
        order.push_back(&x);
        return WalkStep::Into;
    });
    for (Object* x : order) {
        for (std::size_t i = 0; i < x->components_.list_.size(); ++i) {
            Component& c = *x->components_.list_[i];
            if (c.enabledCalled_) lifecycle_->callDisable(c);
        }
    }
    for (Object* x : order) {
        for (std::size_t i = 0; i < x->components_.list_.size(); ++i) {
            Component& c = *x->components_.list_[i];
            if (c.created_ && !c.destroyPending_) {
                // Set before the step runs, so a destroy call on this component from inside it is
                // ignored.
                c.destroyPending_ = true;
                lifecycle_->callDestroy(c);
            }
        }
    }
    routines_->stopUnder(o);
    auto& sib = o.parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&o](const auto& p) { return p.get() == &o; });
    if (it != sib.end()) {
        // Moved out and erased before the reset, so the destructors run when the sibling list is
        // already whole again.
        std::unique_ptr<Object> owned = std::move(*it);
        sib.erase(it);
        owned.reset();
    }
    touch();
}

void ObjectTree::clearForScene() {
    std::vector<Object*> lifted;
    for (auto& top : root_->children_) {
        if (top->persistent_ || top->destroyPending_) continue;
        // Lifting waits until the walk is over, since it changes the child lists being walked.
        // With A holding persistent B holding C, the walk stops at B, C moves along with it, and A
        // is destroyed.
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
    applyDestroys();
}

void ObjectTree::freeAll() {
    // The list is read afresh each turn, so top-level objects added by a closing step are freed
    // too. Persistence is not considered.
    while (!root_->children_.empty()) {
        Object& top = *root_->children_.back();
        markDestroyed(top);
        freeObject(top);
    }
}

Object* ObjectTree::find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // For "a/b/c" the first part is "a" and "b/c" goes to findChild. If one top-level "a" has
        // no match, the next one with that name is tried.
        const std::string_view first = nameOrPath.substr(0, slash);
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
        // Skipping the whole subtree here means that whatever is reached has only active objects
        // between it and the root.
        if (o.destroyPending_ || !o.activeSelf_) return WalkStep::Over;
        if (o.name_ != nameOrPath) return WalkStep::Into;
        found = &o;
        return WalkStep::Stop;
    });
    return found;
}

int ObjectTree::rootCount() const {
    return static_cast<int>(root_->children_.size());
}

Object* ObjectTree::root(int index) const {
    return root_->child(index);
}

const std::vector<Component*>& ObjectTree::allComponents() {
    // The cached version starts at the largest 64-bit value and the tree's at 0, so the first call
    // builds the list. Callers get a reference to the cache itself, which a later call may
    // rewrite.
    if (componentsCachedAt_ == hierarchyVersion_) return componentsCache_;
    componentsCache_.clear();
    walkBelow(*root_, [&](const Object& o) {
        if (o.destroyPending_) return WalkStep::Over;
        for (const auto& c : o.components_.list_) {
            if (!c->destroyPending_) componentsCache_.push_back(c.get());
        }
        return WalkStep::Into;
    });
    componentsCachedAt_ = hierarchyVersion_;
    return componentsCache_;
}

bool ObjectTree::anotherInstance(const Component& self, bool (*isT)(const Component*)) const {
    return walkBelow(*root_, [&](const Object& o) {
        if (o.destroyPending_) return WalkStep::Over;
        for (const auto& c : o.components_.list_) {
            // Components whose create step has not run do not count as another instance.
            if (c.get() != &self && c->created_ && !c->destroyPending_ && isT(c.get()))
                return WalkStep::Stop;
        }
        return WalkStep::Into;
    });
}

}  // namespace engine
