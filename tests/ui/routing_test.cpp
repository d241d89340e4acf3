/*
 * Checks which element a pointer reaches and when a press and release become a click. The tests
 * lay out buttons that add to local counters, send pointer events at screen positions through the
 * fixture, and compare the counts. Positions given to buttons are offsets from the centre of their
 * parent, so on the 1280 x 720 screen an offset of (0, 0) on the canvas lies at (640, 360). The
 * last test works out an element's position from the element itself and taps it there.
 */
#include <functional>

#include "tests/ui/ui_test_util.h"

using namespace uitest;

namespace {

class RoutingTest : public UiTest {};

// Two overlapping buttons; "top" is drawn after "bottom". Each case changes
// the top one (or the scene) and says which button the tap reaches.
TEST_F(RoutingTest, TapGoesToTheTopmostElementThatCatchesIt) {
    // The setup function gets the fixture as well as the buttons, because one row has to create
    // another canvas. Expected counts of 0 and 0 mean that the top element took the tap without
    // acting on it.
    struct Case {
        const char* name;
        std::function<void(RoutingTest&, Button& bottom, Button& top)> setup;
        int bottomClicks, topClicks;
    };
    const Case cases[] = {
        {"top wins", [](RoutingTest&, Button&, Button&) {}, 0, 1},
        {"top not catching falls through",
         [](RoutingTest&, Button&, Button& t) { t.getComponent<Image>()->raycastTarget = false; },
         1, 0},
        {"non-interactable top swallows",
         [](RoutingTest&, Button&, Button& t) { t.setInteractable(false); }, 0, 0},
        {"inactive top falls through",
         [](RoutingTest&, Button&, Button& t) { t.object()->setActive(false); }, 1, 0},
        {"disabled graphic falls through",
         [](RoutingTest&, Button&, Button& t) { t.getComponent<Image>()->setEnabled(false); }, 1,
         0},
        {"alpha group not blocking falls through",
         [](RoutingTest&, Button&, Button& t) {
             t.object()->addComponent<AlphaGroup>()->blocksRaycasts = false;
         },
         1, 0},
        {"transparent top still catches",
         [](RoutingTest&, Button&, Button& t) { t.getComponent<Image>()->color.a = 0; }, 0, 1},
        {"bottom moved last in the hierarchy wins",
         [](RoutingTest&, Button& b, Button&) { b.object()->setAsLastSibling(); }, 1, 0},
        {"a canvas of higher sort order lies on top",
         [](RoutingTest& t, Button& b, Button&) {
             Object* over = t.makeCanvas("Over", 5);
             b.object()->setParent(over);
         },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters start from zero for each row and must outlive the buttons that add to them,
        // which are destroyed at the end of the iteration.
        int bottomClicks = 0, topClicks = 0;
        Object* root = e.createObject("root", canvas);
        stretchToParent(*root);
        Button* bottom = button(root, "bottom", {0, 0}, {200, 200}, bottomClicks);
        Button* top = button(root, "top", {50, 0}, {200, 200}, topClicks);
        c.setup(*this, *bottom, *top);
        // The bottom button spans x 540 to 740 and the top one 590 to 790, so x 690 lies on both.
        tap(690, 360);
        EXPECT_EQ(bottomClicks, c.bottomClicks);
        EXPECT_EQ(topClicks, c.topClicks);
        e.destroy(root);
        // In the last row the bottom button has moved to this canvas and no longer goes away with
        // the root. Left alive, it would catch the taps of any row added later.
        if (Object* over = e.find("Over")) e.destroy(over);
        e.loop().runFrame();
    }
}

TEST_F(RoutingTest, ClickNeedsTheReleaseOverThePressedButton) {
    int a = 0, b = 0;
    button(canvas, "a", {-200, 0}, {100, 100}, a);
    button(canvas, "b", {200, 0}, {100, 100}, b);
    // The threshold is far larger than the 400-pixel move below, so only the place of the release
    // can decide the outcome.
    EventSystem::of(e)->setDragThreshold(10000);  // moving away is no drag here
    press(440, 360);
    moveTo(840, 360);
    release(840, 360);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    press(440, 360);
    // A slip of a few pixels that ends on the same button still counts as a click.
    release(445, 362);
    EXPECT_EQ(a, 1);
}

TEST_F(RoutingTest, PressMovedBeyondTheThresholdIsNoClick) {
    int clicks = 0;
    button(canvas, "b", {0, 0}, {300, 300}, clicks);
    // Taken from the event system, so the test keeps working when the threshold is changed.
    const float step = EventSystem::of(e)->dragThreshold() + 1;
    press(640, 360);
    moveTo(640 + step, 360);
    moveTo(640, 360);  // back over the button: still a drag
    release(640, 360);
    EXPECT_EQ(clicks, 0);
}

TEST_F(RoutingTest, ButtonPressedStateShowsItsSpriteAndClearsOnRelease) {
    int clicks = 0;
    Button* b = button(canvas, "b", {0, 0}, {100, 100}, clicks);
    // Three separate sprites, so comparing pointers tells which state is shown.
    auto normal = Sprite::create(Texture::solid({1, 1, 1, 1}));
    auto pressed = Sprite::create(Texture::solid({0, 0, 1, 1}));
    auto disabled = Sprite::create(Texture::solid({0.5f, 0.5f, 0.5f, 1}));
    b->transition = Selectable::Transition::SpriteSwap;
    b->getComponent<Image>()->sprite = normal;
    b->pressedSprite = pressed;
    b->disabledSprite = disabled;
    press(640, 360);
    EXPECT_EQ(b->getComponent<Image>()->sprite, pressed);
    release(640, 360);
    EXPECT_EQ(b->getComponent<Image>()->sprite, normal);
    b->setInteractable(false);
    // The sprite must change as soon as the button is disabled, without waiting for a frame.
    EXPECT_EQ(b->getComponent<Image>()->sprite, disabled);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, AutomationFindsTheCentreOfAnElement) {
    int clicks = 0;
    Object* holder = box(canvas, "holder", {100, -50}, {400, 200}, false);
    Button* b = button(holder, "b", {30, 20}, {40, 40}, clicks);
    auto centre = screenCentreOf(*b->object());
    ASSERT_TRUE(centre);
    // The offsets add up through the parent: x 100 + 30 = 130 and y -50 + 20 = -30, which puts the
    // centre at (770, 330).
    EXPECT_NEAR(centre->x, 640 + 130, 1e-3);
    EXPECT_NEAR(centre->y, 360 - 30, 1e-3);
    auto fb = framebufferCentreOf(*b->object());
    ASSERT_TRUE(fb);
    // Framebuffer y runs downwards, so the same point is at 720 - 330 = 390.
    EXPECT_NEAR(fb->y, 720 - centre->y, 1e-3);

    ASSERT_TRUE(tapObject(e, *b->object()));
    // The press and the release need a frame each before the click is counted.
    e.loop().runFrames(2);
    EXPECT_EQ(clicks, 1);

    holder->setActive(false);
    // An element under an inactive parent has no centre to tap, so callers must test the result
    // before using it.
    EXPECT_FALSE(screenCentreOf(*b->object()));
}

}  // namespace
