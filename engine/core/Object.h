#pragma once
// Objects, their transforms and their components.
//
// An object has a name, an "active self" flag, a parent and ordered children;
// it is active in the hierarchy when it and all its ancestors are active. It
// owns its children and its components. Objects are made by the engine
// (Engine::createObject, Object::addChild, Engine::instantiate) and freed only
// at the end of a frame (Engine::destroy), so raw pointers stay valid for the
// rest of the frame; keep Ref<> across frames.
//
// Include "engine/core/Engine.h" (or "engine/core/Component.h") to use the
// typed component templates.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Engine;
class Gui;
class Object;

// The rectangle of a UI element, in its canvas's reference units. The layout
// code (the UI) turns it into the element's size and position. Once the layout
// has placed the element, the anchored position is where it is: the local
// position follows it (and writing the local position moves it).
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot relative to the anchor reference point
    Vec2 sizeDelta{100, 100};     // size beyond the anchors' span (the size when anchors meet)
    Vec2 pivot{0.5f, 0.5f};       // fraction of the own rectangle
    bool placed = false;          // the layout has placed it at least once
};

// Local position, scale and rotation about z (degrees, counter-clockwise),
// relative to the parent; world values derive from the ancestors.
class Transform {
  public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return position_; }
    // On a placed UI element this moves the anchored position to match.
    void setLocalPosition(Vec3 p);
    // The layout's own write of a UI element's local position: the anchored
    // position already says where it goes.
    void setLaidOutPosition(Vec3 p) { position_ = p; }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s; }
    float localRotation() const { return rotation_; }
    void setLocalRotation(float degrees) { rotation_ = degrees; }

    Affine localMatrix() const { return Affine::trs(position_, rotation_, scale_); }
    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }

    Vec3 worldPosition() const { return localToWorld().translation(); }
    void setWorldPosition(Vec3 p);
    float worldRotation() const;
    Vec3 lossyScale() const { return localToWorld().scale(); }

    // A point in this transform's local space to world space, and back.
    Vec3 transformPoint(Vec3 local) const { return localToWorld().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().apply(world); }

    // The UI rectangle, when this is a UI element.
    bool hasRect() const { return rect_.has_value(); }
    RectTransform& rect() {
        if (!rect_) rect_.emplace();
        return *rect_;
    }
    const RectTransform* rectIf() const { return rect_ ? &*rect_ : nullptr; }
    RectTransform* rectIf() { return rect_ ? &*rect_ : nullptr; }
    void removeRect() { rect_.reset(); }
    // The size of the UI rectangle in local units (0, 0 without a rect).
    Vec2 rectSize() const;
    // Where the pivot of the UI element lies in the parent's local space when
    // its anchored position is zero.
    Vec2 anchorReference() const;

    Object& object() const { return *owner_; }

  private:
    Object* owner_;
    Vec3 position_{};
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
    std::optional<RectTransform> rect_;
};

// The components of one object in the order they were added, and the lookups
// by type over them, the object's subtree and its ancestors. Destroyed
// components are skipped.
class ComponentList {
  public:
    explicit ComponentList(Object& owner) : owner_(&owner) {}

    int count() const { return static_cast<int>(list_.size()); }
    Component* at(int index) const;  // nullptr when out of range
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> all() const;
    // Searches the object, then its descendants depth-first in order.
    template <class T>
    T* inChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> allInChildren(bool includeInactive = false) const;
    // Searches the object, then its ancestors.
    template <class T>
    T* inParent() const;

  private:
    friend class Object;
    friend class Lifecycle;
    friend class ObjectTree;
    // Takes the new component and runs its steps as the tree says.
    void add(std::unique_ptr<Component> component);
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Object* owner_;
    std::vector<std::unique_ptr<Component>> list_;
};

// Objects own their children and components, so they are not copyable.
class Object {
  public:
    // Objects are made through the engine; see Engine::createObject.
    Object(Engine& engine, std::string name);
    ~Object();

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Deactivating disables its components (and those of the subtree) and
    // stops their routines; activating enables them again, running the
    // created step of components that never had it.
    void setActive(bool active);

    // The parent, or nullptr for a top-level object (whose parent is the
    // engine's hidden root, the one object without a parent).
    Object* parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
    // Moves this object to the end of parent's children (top level for
    // nullptr). With keepWorldPosition the world position, rotation and scale
    // stay; otherwise the local values stay. Refused (with a log line) when
    // parent is this object or one of its descendants.
    void setParent(Object* parent, bool keepWorldPosition = false);
    bool isChildOf(const Object* ancestor) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const;  // nullptr when out of range
    int siblingIndex() const;
    void setSiblingIndex(int index);  // clamped to the valid range
    void setAsLastSibling();
    // A descendant by path of names, "a/b/c" (first match at each step).
    Object* findChild(std::string_view path) const;
    // A new (active) child.
    Object* addChild(std::string name);

    // Its position, scale and rotation, and its UI rectangle when it is a UI
    // element (transform().rect()).
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Persistent objects (and their subtrees) survive scene loads.
    void setPersistent(bool persistent) { persistent_ = persistent; }

    // Set once Engine::destroy was called on it or an ancestor; freed at the
    // end of the frame. A destroyed object gets no further updates or steps.
    bool destroyed() const { return destroyPending_; }

    // ---- components
    template <class T, class... Args>
    T* addComponent(Args&&... args);
    // The first live T on this object, or nullptr (components().get<T>()).
    template <class T>
    T* getComponent() const {
        return components_.get<T>();
    }
    // Every lookup by type, and the components by index.
    const ComponentList& components() const { return components_; }

  private:
    friend class Engine;
    friend class Component;
    friend class ComponentList;
    friend class Lifecycle;
    friend class ObjectTree;
    template <class>
    friend class Ref;

    Engine* engine_;
    std::string name_;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    Object* parent_ = nullptr;  // the engine's hidden root for top-level objects
    std::vector<std::unique_ptr<Object>> children_;
    ComponentList components_{*this};
    Transform transform_{*this};
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

// What a tree walk does after visiting an object.
enum class WalkStep {
    Into,  // go on with its children
    Over,  // skip its children
    Stop,  // end the walk
};

// Visits the objects below `top` (not top itself) depth-first in hierarchy
// order; visit(Object&) returns the next step. True when a visit stopped it.
template <class Visit>
bool walkBelow(const Object& top, Visit&& visit) {
    std::vector<Object*> stack;
    for (int i = top.childCount(); i-- > 0;) stack.push_back(top.child(i));
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        const WalkStep step = visit(*o);
        if (step == WalkStep::Stop) return true;
        if (step == WalkStep::Over) continue;
        for (int i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
    }
    return false;
}

// The base of every component. Override the steps you need:
//   onCreate   once, when the object is instantiated (or first becomes active
//              in the hierarchy, if it was built inactive);
//   onEnable   right after onCreate and each time it becomes active-and-enabled;
//   onDisable  each time it stops being active-and-enabled (and before onDestroy);
//   onStart    once, just before its first onUpdate;
//   onUpdate   every frame while active-and-enabled;
//   onGUI      every frame while active-and-enabled, after the scene is drawn
//              (already in the frame it was enabled in, before onStart);
//   onDestroy  when it is freed (only if onCreate ran);
//   onApplicationPause  when the application goes to the background (true)
//              and comes back (false).
// The routines and timed calls of one component (Component::routines()): all
// are owned by it and stop like its routines; the rules are in Routine.h.
class ComponentRoutines {
  public:
    explicit ComponentRoutines(Component& owner) : owner_(&owner) {}

    // Runs the routine's first segment at once (see Routine.h).
    RoutineHandle start(Routine routine);
    void stop(const RoutineHandle& handle) { handle.stop(); }
    void stopAll();
    // Calls fn after delay seconds of game time.
    RoutineHandle invoke(std::function<void()> fn, double delaySeconds);
    // Calls fn after delay seconds, then every interval seconds (at least once
    // per frame when interval is 0 or less) until stopped.
    RoutineHandle invokeRepeating(std::function<void()> fn, double delaySeconds,
                                  double intervalSeconds);
    // A one-shot timer: calls onElapsed after seconds of game time.
    Timer startTimer(double seconds, std::function<void()> onElapsed);
    // Checks condition every interval seconds (the first check after one
    // interval); the first time it holds, calls fn and ends.
    RoutineHandle poll(std::function<bool()> condition, double intervalSeconds,
                       std::function<void()> fn);

  private:
    Component* owner_;
};

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object* object() const { return object_; }
    Engine& engine() const;
    Transform& transform() const { return object_->transform(); }
    const std::string& name() const { return object_->name(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool created() const { return created_; }
    bool started() const { return started_; }

    // A sibling by type: the first live T on its object, or nullptr. The
    // other lookups are on the object (object()->components()).
    template <class T>
    T* getComponent() const {
        return object_->getComponent<T>();
    }

    // Its routines and timed calls.
    ComponentRoutines routines() { return ComponentRoutines(*this); }

    // For a component that must exist once per process; call it first thing
    // in onCreate. When another live T exists, destroys this component's
    // object (which then gets no further steps) and returns false: return at
    // once. Otherwise marks the object persistent and returns true.
    template <class T>
    bool keepSingleInstance();

  protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onGUI(Gui& gui) { (void)gui; }
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool paused) { (void)paused; }

  private:
    friend class Engine;
    friend class Object;
    friend class ComponentList;
    friend class Lifecycle;
    friend class ObjectTree;
    friend class RoutineScheduler;
    template <class>
    friend class Ref;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable did not follow yet
    bool started_ = false;
    bool inBuild_ = false;  // added during a scene build or an instantiation not yet finished
    bool destroyPending_ = false;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

// ---------------------------------------------------------------- templates

template <class T, class... Args>
T* Object::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    components_.add(std::move(owned));
    return raw;
}

template <class T>
T* ComponentList::get() const {
    for (const auto& c : list_) {
        if (c->destroyPending_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> ComponentList::all() const {
    std::vector<T*> out;
    for (const auto& c : list_) {
        if (c->destroyPending_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void ComponentList::collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (owner_->destroyPending_ || (!includeInactive && !owner_->activeInHierarchy())) return;
    // True once the first match is taken and only the first is wanted.
    auto take = [&](const Object& o) {
        for (const auto& c : o.components_.list_) {
            if (c->destroyPending_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
                if (firstOnly) return true;
            }
        }
        return false;
    };
    if (take(*owner_)) return;
    walkBelow(*owner_, [&](const Object& o) {
        if (o.destroyPending_ || (!includeInactive && !o.activeSelf_)) return WalkStep::Over;
        return take(o) ? WalkStep::Stop : WalkStep::Into;
    });
}

template <class T>
T* ComponentList::inChildren(bool includeInactive) const {
    std::vector<T*> out;
    collect(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> ComponentList::allInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collect(out, includeInactive, false);
    return out;
}

template <class T>
T* ComponentList::inParent() const {
    for (const Object* o = owner_; o; o = o->parent()) {
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
