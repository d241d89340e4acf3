/*
 * Checks that a ScrollView pans, flings, springs back, masks taps and stays in step with its
 * scrollbar. The fixture builds a viewport with a tall column inside, and the tests move the
 * pointer frame by frame and read the column's anchored y. That value is 0 at the top of the
 * column and grows as the column moves up, to 2000 - 400 = 1600 at the bottom. Inertia is switched
 * off where an exact resting place is checked.
 */
#include <cmath>

#include "tests/ui/ui_test_util.h"

using namespace uitest;

namespace {

// A 400x400 viewport at the screen centre (x 440..840, y 160..560) scrolling
// a 2000-high column vertically; the column starts at its top.
class ScrollTest : public UiTest {
  protected:
    ScrollTest() {
        viewport = box(canvas, "viewport", {0, 0}, {400, 400});
        scroll = viewport->addComponent<ScrollView>();
        content = e.createObject("content", viewport);
        RectTransform& r = content->transform().rect();
        // Anchors and pivot sit on the top edge, so the anchored y is the scrolled distance
        // itself. The column is as wide as the viewport because the anchors span its width and
        // sizeDelta adds 0.
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta = {0, 2000};
        scroll->content = content;
        scroll->horizontal = false;
        e.loop().runFrame();
    }

    // A button on the column, `fromTop` units below its top edge.
    Button* cell(float fromTop, int& clicks) {
        Button* b = button(content, "cell", {0, -fromTop}, {300, 100}, clicks);
        RectTransform& r = b->object()->transform().rect();
        // With the anchors moved to the column's top edge, the offset given above is measured from
        // there, and `fromTop` is the distance to the centre of the cell.
        r.anchorMin = r.anchorMax = {0.5f, 1};
        return b;
    }

    float contentY() { return anchoredPosition(*content).y; }

    // Press at y, move by dy in `steps` frames, release.
    void drag(float y, float dy, int steps) {
        press(640, y);
        // For a drag of 100 from y 460 in 5 steps, the moves go to 480, 500 and so on to 560. The
        // last one is already at the release point, so the release adds no movement.
        for (int i = 1; i <= steps; ++i) moveTo(640, y + dy * float(i) / float(steps));
        release(640, y + dy);
    }

    Object* viewport = nullptr;
    Object* content = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollTest, DragOverAButtonPansAndDoesNotClick) {
    int clicks = 0;
    // The cell's centre is at screen y 560 - 100 = 460, just where the drag begins.
    cell(100, clicks);
    scroll->inertia = false;
    drag(460, 100, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(contentY(), 100, 1e-3);
    e.loop().runSeconds(1);
    EXPECT_NEAR(contentY(), 100, 1e-3);
    // A plain tap on the moved cell still clicks it.
    tap(640, 555);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, FlingGoesOnSlowingDownAndStops) {
    drag(300, 200, 5);
    const float released = contentY();
    ASSERT_GT(scroll->velocity().y, 0);
    // The huge first value lets any first step pass; from then on a step may exceed the one before
    // by rounding error at most.
    float lastStep = 1e9f, last = released;
    for (int i = 0; i < 30; ++i) {
        e.loop().runFrame();
        float stepNow = contentY() - last;
        EXPECT_GE(stepNow, 0);
        EXPECT_LE(stepNow, lastStep + 1e-3f);
        lastStep = stepNow;
        last = contentY();
    }
    EXPECT_GT(contentY(), released + 10);
    e.loop().runSeconds(8);
    // The velocity has to reach exactly zero rather than fade for ever, otherwise the column would
    // keep creeping and the equality below would fail.
    EXPECT_EQ(scroll->velocity(), (Vec2{}));
    const float rest = contentY();
    e.loop().runSeconds(1);
    EXPECT_EQ(contentY(), rest);
}

TEST_F(ScrollTest, PullPastTheEdgeSpringsBackOrClamps) {
    struct Case {
        ScrollView::MovementType type;
        bool overshoots;
    };
    for (Case c : {Case{ScrollView::MovementType::Elastic, true},
                   Case{ScrollView::MovementType::Clamped, false}}) {
        SCOPED_TRACE(int(c.type));
        // Puts the column back at its top, as the row before may have left it up to 0.5 away.
        setAnchoredPosition(*content, {0, 0});
        scroll->movementType = c.type;
        press(640, 500);
        // The pointer goes down 150 units in all, pulling the column below its top position, where
        // its y turns negative.
        for (int i = 1; i <= 5; ++i) moveTo(640, 500 - 30.0f * float(i));
        if (c.overshoots) {
            EXPECT_LT(contentY(), -10);
            EXPECT_GT(contentY(), -150);  // resisted: less than the pointer moved
        } else {
            EXPECT_NEAR(contentY(), 0, 1e-3);
        }
        release(640, 350);
        e.loop().runSeconds(1.5);
        EXPECT_NEAR(contentY(), 0, 0.5);
    }
}

TEST_F(ScrollTest, DisabledScrollViewStopsDragging) {
    scroll->inertia = false;
    press(640, 300);
    moveTo(640, 340);
    const float moved = contentY();
    EXPECT_GT(moved, 0);
    // Disabled in the middle of a drag: the later moves and the release must neither pan the
    // column nor leave the drag open.
    scroll->setEnabled(false);
    moveTo(640, 400);
    moveTo(640, 450);
    release(640, 450);
    EXPECT_EQ(contentY(), moved);
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollTest, ElementsOutsideTheViewportDoNotCatchTaps) {
    int under = 0, hidden = 0;
    Button* below = button(canvas, "below", {0, -260}, {400, 80}, under);  // y 60..140
    // Placed first among its siblings, this button lies beneath the viewport, so the cell would
    // win the tap if the mask did not exclude it.
    below->object()->setSiblingIndex(0);
    cell(500, hidden);  // y 10..110, masked by the viewport
    tap(640, 100);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(hidden, 0);
    setAnchoredPosition(*content, {0, 400});  // the cell comes into view at y 460
    tap(640, 460);
    EXPECT_EQ(hidden, 1);
}

TEST_F(ScrollTest, NormalizedPositionAndScrollbarFollowTheContent) {
    Object* track = box(canvas, "bar", {220, 0}, {20, 400});
    Object* handle = box(track, "handle", {0, 0}, {0, 0});
    auto* bar = track->addComponent<Scrollbar>();
    bar->handleRect = handle;
    scroll->verticalScrollbar = bar;
    e.loop().runFrame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(contentY(), 1600, 1e-2);
    e.loop().runFrame();
    EXPECT_NEAR(bar->value(), 0, 1e-4);
    // The handle's size is the visible share of the column: 400 / 2000 = 0.2.
    EXPECT_NEAR(bar->size(), 0.2f, 1e-4);
    bar->setValue(0.5f);
    // Halfway along the range of 1600 is 800. Setting the bar moves the column at once, whereas
    // the bar was read after a frame above.
    EXPECT_NEAR(contentY(), 800, 1e-2);
}

}  // namespace
