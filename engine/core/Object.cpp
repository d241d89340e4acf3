/*
 * Implements the object tree: transforms derived through the parent chain, ownership and ordering
 * of children, and the component side of activity and timed calls. World values are recomputed
 * from local ones on each request, so nothing cached needs refreshing after a move. Changes to
 * activity, parent or enabled state compare the situation before and after, and call the lifecycle
 * when the effective state differs. Changes to the order or shape of the tree are reported to the
 * engine's tree through touch or attached.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "platform/log/Log.h"

namespace engine {

// ---------------------------------------------------------------- Transform

Affine Transform::localToWorld() const {
    Affine m = localMatrix();
    for (const Object* p = owner_->parent(); p; p = p->parent()) {
        // Each ancestor multiplies from the left, so the innermost map applies first: grandparent
        // * (parent * local). parent() yields null below the hidden root, whose own transform
        // therefore never counts.
        m = p->transform().localMatrix() * m;
    }
    return m;
}

void Transform::setWorldPosition(Vec3 p) {
    const Object* parent = owner_->parent();
    // Under a parent with a zero x or y scale the inverse is the identity, so p is then stored
    // unchanged as the local position.
    setLocalPosition(parent ? parent->transform().worldToLocal().apply(p) : p);
}

void Transform::setLocalPosition(Vec3 p) {
    position_ = p;
    // Keeps position = anchorReference() + anchoredPosition true after a direct write. Before the
    // first layout the anchored position is still the input, so it is left alone.
    if (rect_ && rect_->placed) rect_->anchoredPosition = Vec2{p.x, p.y} - anchorReference();
}

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vec2 parentRectSize(const Object& o) {
    const Object* p = o.parent();
    return p ? p->transform().rectSize() : Vec2{};
}

}  // namespace

Vec2 Transform::rectSize() const {
    if (!rect_) return {};
    // Recurses up through the parents' rectangles. With x anchors 0 and 1, a parent 800 wide and
    // sizeDelta.x of -20, the width is -20 + 1 * 800 = 780; when the anchors meet, the parent's
    // size drops out.
    return rect_->sizeDelta + mul(rect_->anchorMax - rect_->anchorMin, parentRectSize(*owner_));
}

Vec2 Transform::anchorReference() const {
    if (!rect_) return {};
    const RectTransform& r = *rect_;
    const Object* p = owner_->parent();
    const Vec2 psize = parentRectSize(*owner_);
    Vec2 pmin{};
    // The parent's pivot is the origin of its local space, so its lower-left corner lies at minus
    // pivot times size. For a width of 200 and pivot 0.5 that is -100; a child with both x anchors
    // at 1 then gets -100 + 1 * 200 = 100, the right edge.
    if (p && p->transform().rectIf()) pmin = mul(p->transform().rectIf()->pivot, psize) * -1.0f;
    const Vec2 anchor = r.anchorMin + mul(r.anchorMax - r.anchorMin, r.pivot);
    return pmin + mul(anchor, psize);
}

// Sums the angles up the chain without wrapping: 200 degrees under a parent at 200 gives 400.
float Transform::worldRotation() const {
    float r = rotation_;
    for (const Object* p = owner_->parent(); p; p = p->parent())
        r += p->transform().localRotation();
    return r;
}

// ---------------------------------------------------------------- Object

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Object::~Object() {
    // Marked dead first, before the destructors of children and components run. The explicit
    // clears then free children before components, while transform_ still exists; the default
    // member order would destroy transform_ first and children_ last.
    token_->alive = false;
    children_.clear();
    components_.list_.clear();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    // Under an inactive ancestor the flag is stored but the effective state does not change, so no
    // steps run until that ancestor becomes active.
    if (was == now || destroyPending_) return;
    if (now) {
        engine_->lifecycle_->activateSubtree(*this);
    } else {
        engine_->lifecycle_->deactivateSubtree(*this);
    }
}

bool Object::isChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
    Object* target = parent ? parent : &engine_->tree().hiddenRoot();
    // isChildOf is true for the object itself too, so this also refuses parenting to itself.
    // Either case would make the object own itself through a cycle.
    if (target->isChildOf(this)) {
        platform::log("setParent refused: \"" + target->name() + "\" lies inside \"" + name_ +
                      "\"");
        return;
    }
    if (target == parent_) return;
    // The world map and the activity both depend on parent_, so they are taken before the move.
    const Affine world = transform_.localToWorld();
    const bool was = activeInHierarchy();

    auto& from = parent_->children_;
    auto it =
        std::find_if(from.begin(), from.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is moved out before the erase; erasing the entry while it still held the pointer
    // would free this object.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    target->children_.push_back(std::move(self));
    parent_ = target;
    engine_->tree().touch();

    if (keepWorldPosition) {
        // The new local map is the parent's inverse times the old world map. With world x 10 and
        // an unrotated parent at x 4 with scale 2, local x becomes (10 - 4) / 2 = 3.
        const Affine local = parent ? parent->transform().localToWorld().inverse() * world : world;
        transform_.setLocalPosition(local.translation());
        transform_.setLocalRotation(local.rotationDegrees());
        transform_.setLocalScale(local.scale());
    }
    const bool now = activeInHierarchy();
    if (was != now && !destroyPending_) {
        if (now) {
            engine_->lifecycle_->activateSubtree(*this);
        } else {
            engine_->lifecycle_->deactivateSubtree(*this);
        }
    }
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

// Reads parent_ directly, so the object must have one; the hidden root does not.
int Object::siblingIndex() const {
    const auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i) {
        if (sib[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Object::setSiblingIndex(int index) {
    auto& sib = parent_->children_;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Object> self = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    // The index counts positions after the removal, so the object ends up exactly at it: moving A
    // to 2 in A B C D leaves B C D, then gives B C A D.
    sib.insert(sib.begin() + to, std::move(self));
    engine_->tree().touch();
}

void Object::setAsLastSibling() {
    setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Object* Object::findChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b/" finds the same object as "a/b", and a path with no
        // names at all yields nullptr.
        if (part.empty()) continue;
        const Object* next = nullptr;
        // Takes the first child of that name and does not backtrack: if two children are called
        // "a" and only the second holds "b", "a/b" finds nothing.
        for (const auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Object*>(at);
}

Object* Object::addChild(std::string name) {
    return engine_->createObject(std::move(name), this);
}

// ---------------------------------------------------------------- ComponentList

Component* ComponentList::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return list_[index].get();
}

void ComponentList::add(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before attached, because a component's steps reach their object, name and engine through
    // object_.
    c.object_ = owner_;
    list_.push_back(std::move(component));
    owner_->engine().tree().attached(c);
}

// ---------------------------------------------------------------- Component

Component::~Component() {
    token_->alive = false;
}

Engine& Component::engine() const {
    return object_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_ && !object_->destroyPending_ &&
           object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Until the component is created and its build is finished, only the flag changes;
    // runCreateAndEnable reads it later to decide on onEnable.
    if (!object_ || !created_ || inBuild_) return;
    Engine& e = engine();
    if (enabled && !enabledCalled_ && isActiveAndEnabled()) {
        e.lifecycle_->callEnable(*this);
    } else if (!enabled && enabledCalled_) {
        e.lifecycle_->callDisable(*this);
    }
}

// ---------------------------------------------------------------- ComponentRoutines

RoutineHandle ComponentRoutines::start(Routine routine) {
    return owner_->engine().routines().start(*owner_, std::move(routine));
}

void ComponentRoutines::stopAll() {
    owner_->engine().routines().stopOwnedBy(*owner_);
}

namespace {

// The parameters of these coroutines are taken by value, so they live in the coroutine's frame and
// remain valid across each wait.
Routine invokeAfter(std::function<void()> fn, double delay) {
    co_await waitSeconds(delay);
    fn();
}

Routine invokeEvery(std::function<void()> fn, double delay, double interval) {
    co_await waitSeconds(delay);
    for (;;) {
        fn();
        // Waits after the call, so a delay of 1 and an interval of 2 give calls at about 1, 3 and
        // 5 seconds.
        co_await waitSeconds(interval);
    }
}

Routine pollUntil(std::function<bool()> condition, double interval, std::function<void()> fn) {
    for (;;) {
        co_await waitSeconds(interval);
        if (condition()) {
            fn();
            co_return;
        }
    }
}

}  // namespace

RoutineHandle ComponentRoutines::invoke(std::function<void()> fn, double delaySeconds) {
    return start(invokeAfter(std::move(fn), delaySeconds));
}

RoutineHandle ComponentRoutines::invokeRepeating(std::function<void()> fn, double delaySeconds,
                                                 double intervalSeconds) {
    return start(invokeEvery(std::move(fn), delaySeconds, intervalSeconds));
}

Timer ComponentRoutines::startTimer(double seconds, std::function<void()> onElapsed) {
    Engine& e = owner_->engine();
    // The end time is read from the clock before invoke starts the wait: at time 12, a 3 second
    // timer records 15.
    const double end = e.clock().time() + seconds;
    return Timer(invoke(std::move(onElapsed), seconds), &e, end);
}

RoutineHandle ComponentRoutines::poll(std::function<bool()> condition, double intervalSeconds,
                                      std::function<void()> fn) {
    return start(pollUntil(std::move(condition), intervalSeconds, std::move(fn)));
}

}  // namespace engine
