#pragma once
// A scroll view: dragging pans `content` inside `viewport` (which clips what
// is drawn and tapped); releasing a moving drag flings it on with inertia that
// decays by decelerationRate per second; at the edges the content either
// springs back (Elastic, over `elasticity` seconds), stops (Clamped) or goes on
// (Unrestricted). Disabling the component stops a drag under way and any
// fling. Positions are the content's anchored position in its parent (the
// viewport), so game code may also set that directly.
#include "engine/ui/Widgets.h"

namespace engine {

class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<Object> content;
    Ref<Object> viewport;  // empty: the scroll view's own object
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Content units the content moves per mouse wheel step while the mouse is
    // over the viewport (a step up shows what lies above); 0: the wheel does
    // not scroll (it stays the pinch stand-in).
    float wheelStep = 0;
    Signal<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 shows the left / bottom edge of the content, 1 the right / top edge.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);

    // How far the content lies beyond the edges (in the content's parent
    // space); zero when it sits inside them.
    Vec2 edgeOffset();

    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;

  protected:
    void onDisable() override;
    void onUpdate() override;

  private:
    Object* viewObject() const;
    void ensureMask();
    bool bounds(RectF& view, RectF& contentBox);
    Vec2 offsetFor(Vec2 delta);
    void setContentPosition(Vec2 position);
    void updateScrollbars();
    void linkScrollbars();
    void wheelScroll();

    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 pointerStart_, contentStart_;
    Vec2 prevPosition_;
    bool havePrev_ = false;
    Ref<Scrollbar> linkedHRef_, linkedVRef_;
    Signal<float>::Id hId_ = 0, vId_ = 0;
    bool updatingBars_ = false;
};

}  // namespace engine
