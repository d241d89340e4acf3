/*
 * Pans a content element inside a view rectangle and works out where it may rest. Drag events move
 * the content at once, measured from where the drag started; onUpdate then handles the wheel, the
 * fling and the edge spring, and reports changes. The two meet in velocity_, which is sampled
 * while dragging_ is set and spent after release. Edge limits come from offsetFor, which compares
 * the boxes that bounds() measures in the space of the content's parent, so content without a
 * parent does not scroll.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"

namespace engine {

namespace {

// Bounding box of the element in the local space of `space`. Starting from inverted extremes lets
// the first corner set all four sides.
RectF boxIn(const Object& space, const Object& element) {
    auto c = worldCorners(element);
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Vec3& w : c) {
        Vec3 p = space.transform().inverseTransformPoint(w);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Resistance past an edge: the further out, the less the content follows.
float rubberDelta(float overStretching, float viewSize) {
    // The result has the sign of overStretching and approaches viewSize without reaching it: 100
    // units out in a 400 unit view gives about 48.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target, as game engines' smooth damp.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), which keeps the step stable for a large dt.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step passed the target, so land on it and drop the speed instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

}  // namespace

Object* ScrollView::viewObject() const {
    Object* v = viewport.get();
    return v ? v : object();
}

// Called every frame, so a viewport assigned later gets its mask too; an existing mask is left
// alone.
void ScrollView::ensureMask() {
    Object* v = viewObject();
    if (!v->getComponent<RectMask>()) v->addComponent<RectMask>();
}

bool ScrollView::bounds(RectF& view, RectF& box) {
    Object* c = content.get();
    if (!c || !c->parent()) return false;
    // The boxes are read from world corners, so the layout must be current first.
    syncLayout(*c);
    Object& space = *c->parent();
    view = boxIn(space, *viewObject());
    box = boxIn(space, *c);
    // Content smaller than the view is treated as view-sized around its pivot,
    // so it rests where its pivot says instead of bouncing between edges.
    const Vec2 pivot = c->transform().rect().pivot;
    // With a 100 wide box, a 400 wide view and pivot 0.5, x moves left by 150 and the width
    // becomes 400. Afterwards the box is never smaller than the view, which offsetFor and
    // normalizedPosition build on.
    if (box.w < view.w) {
        float d = view.w - box.w;
        box.x -= d * pivot.x;
        box.w = view.w;
    }
    if (box.h < view.h) {
        float d = view.h - box.h;
        box.y -= d * pivot.y;
        box.h = view.h;
    }
    return true;
}

// The correction to add after moving the content by delta so that no gap shows at an edge. View
// 0..400, box 0..1000, delta +50: the left side would sit at 50, so the offset is -50. Zero means
// the move is fine, or that nothing limits it.
Vec2 ScrollView::offsetFor(Vec2 delta) {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    RectF view, box;
    if (!bounds(view, box)) return offset;
    const float minX = box.x + delta.x, maxX = box.x + box.w + delta.x;
    const float minY = box.y + delta.y, maxY = box.y + box.h + delta.y;
    if (horizontal) {
        if (minX > view.x) {
            offset.x = view.x - minX;
        } else if (maxX < view.x + view.w) {
            offset.x = view.x + view.w - maxX;
        }
    }
    if (vertical) {
        if (maxY < view.y + view.h) {
            offset.y = view.y + view.h - maxY;
        } else if (minY > view.y) {
            offset.y = view.y - minY;
        }
    }
    return offset;
}

Vec2 ScrollView::edgeOffset() {
    return offsetFor({});
}

// An axis that is switched off keeps its present position, whatever the caller passes.
void ScrollView::setContentPosition(Vec2 p) {
    Object* c = content.get();
    if (!c) return;
    Vec2 now = anchoredPosition(*c);
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p == now) return;
    setAnchoredPosition(*c, p);
}

Vec2 ScrollView::normalizedPosition() {
    RectF view, box;
    Vec2 n;
    if (!bounds(view, box)) return n;
    auto axis = [](float viewMin, float boxMin, float viewSize, float boxSize) {
        // No travel to divide by: the answer is only which side the content is shifted to.
        if (boxSize <= viewSize) return viewMin > boxMin ? 1.0f : 0.0f;
        // View 0..400 and a 1000 wide box starting at -300 give 300 / 600 = 0.5. Content pulled
        // past an edge gives values outside 0..1.
        return (viewMin - boxMin) / (boxSize - viewSize);
    };
    n.x = axis(view.x, box.x, view.w, box.w);
    n.y = axis(view.y, box.y, view.h, box.h);
    return n;
}

void ScrollView::setNormalizedPosition(Vec2 n) {
    Object* c = content.get();
    RectF view, box;
    if (!c || !bounds(view, box)) return;
    Vec2 p = anchoredPosition(*c);
    // Inverse of normalizedPosition: finds where the box's low side should be and shifts the
    // anchored position by the difference. For n = 0.5 in a 400 view with a 1000 box that side
    // goes to -300.
    p.x += (view.x - n.x * (box.w - view.w)) - box.x;
    p.y += (view.y - n.y * (box.h - view.h)) - box.y;
    setAnchoredPosition(*c, p);
    velocity_ = {};
    updateScrollbars();
}

void ScrollView::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollView::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::onBeginDrag(PointerEventData& event) {
    Object* c = content.get();
    if (!isActiveAndEnabled() || !c || !c->parent()) return;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = screenToLocal(*c->parent(), event.pressPosition);
    contentStart_ = anchoredPosition(*c);
}

void ScrollView::onDrag(PointerEventData& event) {
    Object* c = content.get();
    if (!dragging_ || !isActiveAndEnabled() || !c || !c->parent()) return;
    Vec2 pointer = screenToLocal(*c->parent(), event.position);
    // Computed from the start of the drag, not from the previous event, so the edge corrections
    // below do not add up over the drag.
    Vec2 position = contentStart_ + (pointer - pointerStart_);
    Vec2 offset = offsetFor(position - anchoredPosition(*c));
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        RectF view, box;
        if (bounds(view, box)) {
            // The position is back on the edge here; subtracting the damped offset lets it out
            // again by less. 100 units past the left edge gives offset -100 and leaves the content
            // about 48 out.
            if (offset.x != 0) position.x -= rubberDelta(offset.x, view.w);
            if (offset.y != 0) position.y -= rubberDelta(offset.y, view.h);
        }
    }
    setContentPosition(position);
}

// velocity_ stays as sampled, and the next onUpdate turns it into the fling.
void ScrollView::onEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::onUpdate() {
    ensureMask();
    linkScrollbars();
    Object* c = content.get();
    if (!c) return;
    wheelScroll();
    const float dt = float(engine().clock().unscaledDeltaTime());
    // The velocity sample below divides by dt.
    if (dt <= 0) return;
    Vec2 pos = anchoredPosition(*c);
    Vec2 offset = edgeOffset();
    if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
        float* v[2] = {&velocity_.x, &velocity_.y};
        float* p[2] = {&pos.x, &pos.y};
        const float off[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            // The spring starts from the fling's velocity, so content flung past an edge slows and
            // returns without a jump. It also works with inertia off.
            if (movementType == MovementType::Elastic && off[axis] != 0) {
                float speed = *v[axis];
                *p[axis] = smoothDamp(*p[axis], *p[axis] + off[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                *v[axis] = speed;
            } else if (inertia) {
                *v[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(*v[axis]) < 1) *v[axis] = 0;
                *p[axis] += *v[axis] * dt;
            } else {
                *v[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 now = anchoredPosition(*c);
            pos = pos + offsetFor(pos - now);
        }
        setContentPosition(pos);
        // Read back because setContentPosition may have held an axis still.
        pos = anchoredPosition(*c);
    }
    if (dragging_ && inertia && havePrev_) {
        Vec2 fresh = (pos - prevPosition_) * (1 / dt);
        // Blends the drag speed over several frames so one uneven frame does not decide the fling;
        // at 60 frames per second a new sample counts for about a sixth, from 0.1 s on for all of
        // it.
        float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (fresh - velocity_) * k;
    }
    // The first frame sets the bars without notifying. Comparing positions also catches moves made
    // by game code or by a scroll bar.
    if (!havePrev_ || !(pos == prevPosition_)) {
        updateScrollbars();
        if (havePrev_) onValueChanged.invoke(normalizedPosition());
    }
    prevPosition_ = pos;
    havePrev_ = true;
}

// Relies on onUpdate having checked that content is set.
void ScrollView::wheelScroll() {
    if (wheelStep <= 0 || dragging_) return;
    Input* input = Input::of(engine());
    if (!input || input->pinchDelta() == 0 || !input->pointerSeen()) return;
    if (!containsScreenPoint(*viewObject(), input->pointerPosition())) return;
    Object* c = content.get();
    // One wheel step is 40 px of pinch.
    const float steps = input->pinchDelta() / 40.0f;
    // The vertical axis wins when both are on. Two steps up with wheelStep 50 move the content
    // down by 100, showing what lies above.
    Vec2 delta{horizontal && !vertical ? steps * wheelStep : 0, vertical ? -steps * wheelStep : 0};
    Vec2 position = anchoredPosition(*c) + delta;
    // Stops at the edge even for Elastic, so the wheel never stretches the content.
    position = position + offsetFor(position - anchoredPosition(*c));
    velocity_ = {};
    setContentPosition(position);
}

void ScrollView::updateScrollbars() {
    if (updatingBars_) return;
    RectF view, box;
    if (!bounds(view, box)) return;
    // While set, the handlers added in linkScrollbars ignore the bars, so a refresh cannot scroll
    // the content in turn.
    updatingBars_ = true;
    Vec2 n = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        // The visible share of the content: 400 of 1000 gives 0.4.
        h->setSize(box.w > 0 ? std::clamp(view.w / box.w, 0.0f, 1.0f) : 1);
        h->setValueWithoutNotify(n.x);
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->setSize(box.h > 0 ? std::clamp(view.h / box.h, 0.0f, 1.0f) : 1);
        v->setValueWithoutNotify(n.y);
    }
    updatingBars_ = false;
}

void ScrollView::linkScrollbars() {
    // Follows the scroll bars set in the fields: dragging a bar scrolls.
    auto relink = [this](Ref<Scrollbar>& field, Ref<Scrollbar>& linked, Signal<float>::Id& id,
                         bool isVertical) {
        // Only a changed field is relinked; otherwise a handler would be added every frame.
        if (field == linked) return;
        if (Scrollbar* old = linked.get()) old->onValueChanged.remove(id);
        linked = field;
        id = 0;
        if (Scrollbar* bar = field.get()) {
            // The handler lives in the bar, so it holds a Ref and checks it instead of capturing
            // `this`.
            id = bar->onValueChanged.add([self = Ref<ScrollView>(this), isVertical](float value) {
                ScrollView* s = self.get();
                if (!s || s->updatingBars_) return;
                if (isVertical) {
                    s->setVerticalNormalizedPosition(value);
                } else {
                    s->setHorizontalNormalizedPosition(value);
                }
            });
        }
    };
    relink(horizontalScrollbar, linkedHRef_, hId_, false);
    relink(verticalScrollbar, linkedVRef_, vId_, true);
}

}  // namespace engine
