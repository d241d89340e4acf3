#pragma once
// Routes pointer events to UI components.
//
// A press goes to the topmost graphic under it that catches taps (see
// UiSystem for the order); graphics that don't catch taps, inactive objects,
// disabled graphics, graphics under an alpha group that blocks no raycasts and
// graphics outside the RectMask of a scroll view's viewport let it fall
// through. From the graphic hit, each kind of event goes to the nearest
// active-and-enabled component up the hierarchy that handles it:
//   - pointer down at the press, pointer up at the release (to the same one);
//   - click at the release, when the pointer is released over the element
//     that took the press and never moved farther than the drag threshold;
//   - a press that moves farther than the drag threshold becomes a drag: no
//     click, and begin drag / drag / end drag go to the nearest drag handler
//     (a scroll view, a slider);
//   - a press made while another pointer is down starts a multi-touch
//     gesture: none of the pointers down gets a click, however little they
//     move; a pinch (mouse wheel) while pointers are down does the same;
//   - the mouse (pointer 0) hovering: pointer enter when it comes over an
//     element, pointer exit when it leaves it (or the element goes), to the
//     nearest enter/exit handler, so buttons can light up under the mouse.
// Positions are screen pixels, origin bottom-left, y up.
#include <map>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // now
    Vec2 delta;          // since the previous event of this pointer
    Vec2 pressPosition;  // where the press began
    bool dragging = false;
    Ref<Object> pressedObject;  // the graphic's object that took the press
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& event) = 0;
};
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& event) = 0;
};
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& event) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& event) = 0;
};
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& event) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& event) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& event) = 0;
};

// The nearest active-and-enabled component implementing H on the object or
// its ancestors.
template <class H>
H* findHandler(Object* from) {
    for (Object* o = from; o; o = o->parent()) {
        for (int i = 0; i < o->components().count(); ++i) {
            Component* c = o->components().at(i);
            if (!c || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c)) return h;
        }
    }
    return nullptr;
}

class EventSystem : public FrameSystem {
  public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    static EventSystem* of(const Engine& engine) { return engine.system<EventSystem>(); }

    // Pixels a press may move before it becomes a drag. The default is 10 px
    // on a 720-pixel-high screen, growing with the screen (a stand-in for DPI).
    float dragThreshold() const;
    void setDragThreshold(float pixels) { threshold_ = pixels; }

    // The object of the topmost graphic catching taps at a screen point.
    Object* objectAt(Vec2 screen);

    // The routing of a frame's events (called by onEvents).
    void handle(std::span<const InputEvent> events);
    // Gives this frame's back key to the topmost shown top layer canvas with
    // an onBack action; true when one took it.
    bool routeBack();
    void onEvents(Engine& engine, std::span<const InputEvent> events) override;

    // Whether a pointer is down and which object took its press.
    bool pointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
    bool dragging(int pointerId) const;
    // The component the mouse hovers (an enter handler), or null.
    Component* hovered() const { return hovered_.get(); }

  private:
    struct PointerState {
        PointerEventData data;
        Ref<Component> downHandler;   // got pointer down; gets pointer up
        Ref<Component> clickHandler;  // would get the click
        Ref<Component> dragHandler;   // gets the drag once it begins
    };
    void press(int id, Vec2 p);
    void moveTo(int id, Vec2 p);
    void release(int id, Vec2 p);
    void hover(Vec2 p);
    // No pointer down now ends in a click.
    void cancelTaps();

    Engine& engine_;
    float threshold_ = -1;
    std::map<int, PointerState> pointers_;
    Ref<Component> hovered_;
};

// Installs Input, the EventSystem and the UiSystem (drawing of canvases), in
// that order; safe to call twice.
void installUi(Engine& engine);

// Taps the centre of a UI element through the synthetic input path (a press in
// the next frame, the release in the one after). False when the object is not
// on the screen or the UI is not installed.
bool tapObject(Engine& engine, Object& object);

}  // namespace engine
