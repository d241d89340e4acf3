/*
 * Checks how Input turns the backend's pointer, wheel and back events into touches that hold for
 * one frame at a time. The tests hand events to the headless backend, run a frame, and then read
 * the result, so several events before one frame are seen together. The backend counts y down from
 * the top of the 720-pixel screen, while Input counts it up from the bottom.
 */
#include <cmath>

#include "tests/ui/ui_test_util.h"

using namespace uitest;

namespace {

class InputTest : public UiTest {
  protected:
    Input& in() { return *Input::of(e); }
};

TEST_F(InputTest, TouchMovesReportTheirDeltaPerFrameWithYUp) {
    h.backend.input().press(100, 620);  // framebuffer y 620 is screen y 100
    e.loop().runFrame();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in().touch(0).position, (Vec2{100, 100}));
    EXPECT_EQ(in().touch(0).deltaPosition, (Vec2{}));

    // Two moves in one frame add up to one delta.
    h.backend.input().move(110, 615);
    h.backend.input().move(130, 610);
    e.loop().runFrame();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in().touch(0).position, (Vec2{130, 110}));
    // The y part is (720 - 610) - (720 - 620) = 10; the stop at x 110 leaves no trace.
    EXPECT_EQ(in().touch(0).deltaPosition, (Vec2{30, 10}));

    e.loop().runFrame();
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in().touch(0).deltaPosition, (Vec2{}));

    // The release has a position of its own, 10 pixels further on, so even the Ended touch carries
    // a delta. It stays listed for that one frame.
    h.backend.input().release(140, 610);
    e.loop().runFrame();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in().touch(0).deltaPosition, (Vec2{10, 0}));

    e.loop().runFrame();
    EXPECT_EQ(in().touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAreTwoTouchesAndBackIsOneFrame) {
    h.backend.input().press(100, 100, 0);
    h.backend.input().press(300, 100, 1);
    h.backend.input().back();
    e.loop().runFrame();
    EXPECT_EQ(in().touchCount(), 2);
    EXPECT_TRUE(in().backPressed());
    e.loop().runFrame();
    EXPECT_EQ(in().touchCount(), 2);
    EXPECT_FALSE(in().backPressed());
}

// What two-finger zoom code computes: previous distance minus current distance.
float pinchCloser(const Input& in) {
    // Position minus delta is where a finger was a frame ago. Fingers going from x 100 and 300 to
    // 120 and 280 give 200 - 160 = 40, so closer is positive. Both touches must exist.
    Touch a = in.touch(0), b = in.touch(1);
    float before = distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    return before - distance(a.position, b.position);
}

TEST_F(InputTest, WheelPinchShowsTwoTouchesWhoseDistanceChangesByTheAmount) {
    struct Case {
        float amount;
    };
    // A positive amount spreads the virtual touches and a negative one brings them together, hence
    // the opposite sign in the pinchCloser check.
    for (Case c : {Case{40}, Case{-40}, Case{120}}) {
        SCOPED_TRACE(c.amount);
        h.backend.input().pinch(c.amount);
        e.loop().runFrame();
        ASSERT_EQ(in().touchCount(), 2);
        EXPECT_FLOAT_EQ(in().pinchDelta(), c.amount);
        EXPECT_NEAR(pinchCloser(in()), -c.amount, 1e-3);
        // Around the screen centre while the mouse was never seen.
        Vec2 mid = (in().touch(0).position + in().touch(1).position) * 0.5f;
        EXPECT_EQ(mid, (Vec2{640, 360}));
        e.loop().runFrame();
        EXPECT_EQ(in().touchCount(), 0);
        EXPECT_EQ(in().pinchDelta(), 0);
    }
}

TEST_F(InputTest, PinchWithTwoRealFingersAddsNoVirtualTouches) {
    h.backend.input().press(100, 100, 0);
    h.backend.input().press(300, 100, 1);
    e.loop().runFrame();
    h.backend.input().pinch(30);
    e.loop().runFrame();
    // The real fingers stay the only touches, while the wheel amount is still reported by
    // pinchDelta.
    EXPECT_EQ(in().touchCount(), 2);
    EXPECT_FLOAT_EQ(in().pinchDelta(), 30);
}

TEST_F(InputTest, TapScreenTakesTheRoutedPath) {
    int clicks = 0;
    button(canvas, "b", {0, 0}, {100, 100}, clicks);
    in().tapScreen(640, 360);
    e.loop().runFrame();  // the press
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(in().touchCount(), 1);
    e.loop().runFrame();  // the release
    EXPECT_EQ(clicks, 1);
    // Idle means that both halves of the tap have been delivered, so another one could follow.
    EXPECT_TRUE(in().injectionIdle());
}

}  // namespace
