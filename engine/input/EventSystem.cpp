/*
 * Turns a frame's input events into calls on the UI's handler components. handle() flips y and
 * passes pointer events to press, moveTo or release, with hover alongside for pointer 0. A press
 * picks its handlers at once and keeps them in pointers_, where moveTo and release find them until
 * the release erases the entry. Those later calls go through live(), so a handler disabled in the
 * meantime is skipped. When Input is installed, its list for the frame has to be built before
 * onEvents runs here.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

namespace engine {

namespace {

template <class H>
Ref<Component> handlerRef(H* handler) {
    return Ref<Component>(dynamic_cast<Component*>(handler));
}

template <class H>
H* live(const Ref<Component>& ref) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    // Null when the component lacks H: one that takes pointer down without implementing
    // PointerUpHandler just gets no up call.
    return dynamic_cast<H*>(c);
}

}  // namespace

float EventSystem::dragThreshold() const {
    if (threshold_ >= 0) return threshold_;
    // The height factor never drops below 1: a screen 1440 high gives 20 px, one 540 high still
    // gives 10.
    return 10.0f * std::max(1.0f, float(engine_.screenHeight()) / 720.0f);
}

bool EventSystem::dragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.dragging;
}

Object* EventSystem::objectAt(Vec2 screen) {
    auto* ui = engine_.system<UiSystem>();
    if (!ui) return nullptr;
    Graphic* g = ui->raycast(screen);
    return g ? g->object() : nullptr;
}

void EventSystem::onEvents(Engine& engine, std::span<const InputEvent> events) {
    // Route what Input saw (the backend's events plus injected ones), so
    // synthetic taps take the same path as real ones.
    if (auto* input = Input::of(engine)) {
        handle(input->frameEvents());
        routeBack();
    } else {
        handle(events);
    }
}

bool EventSystem::routeBack() {
    auto* input = Input::of(engine_);
    if (!input || !input->backPressed()) return false;
    Canvas* top = nullptr;
    for (Canvas* c : engine_.findAllByType<Canvas>()) {
        if (!c->topLayer || !c->onBack || !c->enabled() || !c->isRootCanvas()) continue;
        if (!c->object()->activeInHierarchy() || c->object()->destroyed()) continue;
        // Ties go to the later one in hierarchy order, which is drawn on top.
        if (!top || c->sortOrder >= top->sortOrder) top = c;
    }
    // With no fitting canvas the key stays untaken, so the game can still read backPressed() this
    // frame.
    if (!top || !input->takeBack()) return false;
    std::function<void()> action = top->onBack;  // the action may destroy the layer
    action();
    return true;
}

void EventSystem::handle(std::span<const InputEvent> events) {
    const float h = float(engine_.screenHeight());
    for (const InputEvent& e : events) {
        Vec2 p{e.x, h - e.y};
        switch (e.type) {
            case InputEventType::PointerDown:
                // Hovering comes before the press, so enter precedes pointer down; on a release it
                // comes after, so the click precedes any exit.
                if (e.pointer == 0) hover(p);
                press(e.pointer, p);
                break;
            case InputEventType::PointerMove:
                moveTo(e.pointer, p);
                if (e.pointer == 0) hover(p);
                break;
            case InputEventType::PointerUp:
                release(e.pointer, p);
                if (e.pointer == 0) hover(p);
                break;
            case InputEventType::Pinch:
                cancelTaps();  // a zoom while pressed is no tap
                break;
            default:
                break;
        }
    }
}

void EventSystem::press(int id, Vec2 p) {
    if (pointers_.count(id)) release(id, p);  // the release was lost
    // A finger that joins others makes a multi-touch gesture: none of its
    // fingers is a tap, however little they move.
    const bool gesture = !pointers_.empty();
    // A stale entry for this id was already released above, so a pointer can't count as its own
    // companion.
    if (gesture) cancelTaps();
    PointerState s;
    s.data.pointerId = id;
    s.data.position = p;
    s.data.pressPosition = p;
    Object* hit = objectAt(p);
    s.data.pressedObject = hit;
    if (hit) {
        if (!gesture) s.clickHandler = handlerRef(findHandler<PointerClickHandler>(hit));
        s.dragHandler = handlerRef(findHandler<BeginDragHandler>(hit));
        // One component gets begin, drag and end. A BeginDragHandler anywhere up the hierarchy
        // wins over a nearer component that has just DragHandler.
        if (!s.dragHandler) s.dragHandler = handlerRef(findHandler<DragHandler>(hit));
        if (auto* down = findHandler<PointerDownHandler>(hit)) {
            s.downHandler = handlerRef(down);
            // Stored before the call, so the callback already sees pointerDown(id) as true and its
            // changes to the event data stay with the pointer.
            pointers_[id] = s;
            down->onPointerDown(pointers_[id].data);
            return;
        }
    }
    pointers_[id] = s;
}

void EventSystem::cancelTaps() {
    for (auto& entry : pointers_) entry.second.clickHandler.reset();
}

void EventSystem::moveTo(int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // hovering
    PointerState& s = it->second;
    s.data.delta = p - s.data.position;
    s.data.position = p;
    if (!s.data.dragging) {
        // With a threshold of 10, a press at x 100 moved to 106 stays a press; a move on to 115
        // starts the drag with a delta of 15, not 9.
        if (distance(p, s.data.pressPosition) <= dragThreshold()) return;
        s.data.dragging = true;
        s.clickHandler.reset();  // a drag is no tap
        // The drag starts from the press point, so nothing of the movement is lost.
        s.data.delta = p - s.data.pressPosition;
        if (auto* b = live<BeginDragHandler>(s.dragHandler)) b->onBeginDrag(s.data);
    }
    if (auto* d = live<DragHandler>(s.dragHandler)) d->onDrag(s.data);
}

void EventSystem::hover(Vec2 p) {
    Object* hit = objectAt(p);
    Component* now =
        hit ? dynamic_cast<Component*>(findHandler<PointerEnterHandler>(hit)) : nullptr;
    Component* before = hovered_.get();
    if (now == before) return;
    PointerEventData data;
    data.position = p;
    data.pressPosition = p;
    // Set before the callbacks, so hovered() already gives the new component inside them.
    hovered_ = Ref<Component>(now);
    if (auto* exit = before ? dynamic_cast<PointerExitHandler*>(before) : nullptr) {
        exit->onPointerExit(data);
    }
    if (auto* enter = now ? dynamic_cast<PointerEnterHandler*>(now) : nullptr) {
        enter->onPointerEnter(data);
    }
}

void EventSystem::release(int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // A release away from the last known position counts as a move first, so a jump past the
    // threshold still begins a drag and loses the click.
    if (!(p == it->second.data.position)) moveTo(id, p);
    it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState s = it->second;
    // Copied and erased before the callbacks, so they see this pointer as up.
    pointers_.erase(it);
    s.data.delta = {};
    if (auto* up = live<PointerUpHandler>(s.downHandler)) up->onPointerUp(s.data);
    if (s.data.dragging) {
        if (auto* end = live<EndDragHandler>(s.dragHandler)) end->onEndDrag(s.data);
        return;
    }
    auto* click = live<PointerClickHandler>(s.clickHandler);
    if (!click) return;
    // Fires only when released over the element that took the press.
    Object* hit = objectAt(p);
    // Compares handlers, not graphics: pressing a button's label and releasing on its icon still
    // clicks.
    if (hit && findHandler<PointerClickHandler>(hit) == click) click->onPointerClick(s.data);
}

void installUi(Engine& engine) {
    if (!engine.system<Input>()) engine.addSystem(std::make_unique<Input>());
    if (!engine.system<EventSystem>()) engine.addSystem(std::make_unique<EventSystem>(engine));
    if (!engine.system<UiSystem>()) engine.addSystem(std::make_unique<UiSystem>(engine));
}

bool tapObject(Engine& engine, Object& object) {
    auto* input = Input::of(engine);
    if (!input) return false;
    auto centre = screenCentreOf(object);
    if (!centre) return false;
    // Queues the point as it is now; an object that moves before the tap is handled may be missed
    // despite the true result.
    input->tapScreen(centre->x, centre->y);
    return true;
}

}  // namespace engine
