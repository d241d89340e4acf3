/*
 * Drives a toggle, a dropdown, a slider and an image fade in a headless engine and checks their
 * values, callbacks and child objects. Each test builds its widget under the fixture's canvas,
 * then acts on it through setters or simulated pointer input. A pointer call runs one frame, so
 * its effect can be read right after it. Callbacks append to a vector, which shows both how often
 * a widget notified and with what value.
 */
#include "tests/ui/ui_test_util.h"

using namespace uitest;

namespace {

class WidgetsTest : public UiTest {};

TEST_F(WidgetsTest, ToggleFiresOnlyWhenTheValueChanges) {
    Object* o = box(canvas, "tgl", {0, 0}, {100, 100});
    // The check mark lies over the toggle's own image but does not catch taps, so a tap at the
    // centre lands on the toggle.
    Object* check = box(o, "check", {0, 0}, {50, 50}, false);
    auto* t = o->addComponent<Toggle>();
    t->graphic = check->getComponent<Image>();
    std::vector<bool> seen;
    t->onValueChanged.add([&](bool v) { seen.push_back(v); });

    t->setIsOn(true);
    t->setIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_EQ(check->getComponent<Image>()->fadeAlpha(), 1);
    // The graphic must follow the value although the callback stays silent.
    t->setIsOnWithoutNotify(false);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(check->getComponent<Image>()->fadeAlpha(), 0);
    // The toggle is off here, so the tap turns it on and adds a second true.
    tap(640, 360);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    t->setInteractable(false);
    tap(640, 360);
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(seen.size(), 2u);
}

// A dropdown shaped like the language choice: three children of its own.
class DropdownTest : public UiTest {
  protected:
    DropdownTest() {
        Object* o = box(canvas, "drp", {0, 0}, {200, 40});  // y 340..380
        Object* caption = e.createObject("Label", o);
        caption->transform().rect();
        e.createObject("Arrow", o)->transform().rect();
        e.createObject("Flag", o)->transform().rect();
        dd = o->addComponent<Dropdown>();
        dd->captionText = caption->addComponent<Text>();
        dd->options = {{"de", nullptr}, {"en", nullptr}, {"fr", nullptr}};
        dd->onValueChanged.add([this](int v) { changes.push_back(v); });
        e.loop().runFrame();
    }
    Dropdown* dd = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, OpenListIsAnExtraChildAndAChoiceClosesIt) {
    Object* o = dd->object();
    EXPECT_EQ(o->childCount(), 3);
    tap(640, 360);
    ASSERT_TRUE(dd->isShown());
    ASSERT_EQ(o->childCount(), 4);
    EXPECT_EQ(o->child(3)->name(), "Dropdown List");

    // The list starts at the dropdown's bottom edge, y 340, with rows 40 high: 20 down is the
    // middle of the first row, two rows more give y 220.
    tap(640, 340 - 20 - 2 * 40);  // the third option, below the dropdown
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(dd->captionText->text(), "fr");
    EXPECT_FALSE(dd->isShown());
    EXPECT_EQ(o->childCount(), 3);  // gone in the same frame
}

TEST_F(DropdownTest, TapOutsideClosesWithoutAChange) {
    int behind = 0;
    button(canvas, "behind", {-500, -300}, {100, 100}, behind);
    dd->object()->setAsLastSibling();
    dd->show();
    EXPECT_EQ(dd->object()->childCount(), 4);
    // The centre of the button behind: 640 - 500 and 360 - 300.
    tap(140, 60);
    EXPECT_FALSE(dd->isShown());
    EXPECT_EQ(behind, 0);  // the blocker took the tap
    EXPECT_TRUE(changes.empty());
    e.loop().runFrame();
    EXPECT_EQ(e.find("Blocker"), nullptr);
    tap(140, 60);
    EXPECT_EQ(behind, 1);
}

TEST_F(DropdownTest, SettingTheValueFromCode) {
    // Three calls give two notifications: the repeated 1 is silent and 7 arrives as 2, the last
    // index.
    dd->setValue(1);
    dd->setValue(1);
    dd->setValue(7);  // clamped to the last option
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    dd->setValueWithoutNotify(0);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(dd->captionText->text(), "de");
}

TEST_F(WidgetsTest, SliderFollowsPressAndDrag) {
    Object* o = box(canvas, "slider", {0, 0}, {400, 20});  // x 440..840
    Object* area = e.createObject("area", o);
    stretchToParent(*area);
    Object* handle = box(area, "handle", {0, 0}, {20, 20});
    auto* s = o->addComponent<Slider>();
    s->handleRect = handle;
    std::vector<float> seen;
    s->onValueChanged.add([&](float v) { seen.push_back(v); });
    // The slider spans x 440 to 840, so 740 gives 300 / 400 = 0.75.
    press(740, 360);
    EXPECT_NEAR(s->value(), 0.75f, 1e-4);
    moveTo(600, 360);
    // Left of the slider, so the value stops at 0. The release at the same point adds no fourth
    // change.
    moveTo(300, 360);
    release(300, 360);
    EXPECT_EQ(s->value(), 0);
    EXPECT_EQ(handle->transform().rect().anchorMin.x, 0);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(WidgetsTest, CrossFadeAlphaRunsOnItsOwnAlpha) {
    Object* o = box(canvas, "dim", {0, 0}, {100, 100});
    auto* img = o->getComponent<Image>();
    img->color.a = 0.8f;
    // A fade of zero duration applies at once, without a frame.
    img->crossFadeAlpha(0, 0, true);
    EXPECT_EQ(img->fadeAlpha(), 0);
    img->crossFadeAlpha(0.5f, 1, true);
    // Halfway through a one second fade from 0 to 0.5; the tolerance leaves room for frame steps.
    // The next 0.6 seconds pass the end, so the target is then met exactly.
    e.loop().runSeconds(0.5);
    EXPECT_NEAR(img->fadeAlpha(), 0.25f, 0.02f);
    e.loop().runSeconds(0.6);
    EXPECT_EQ(img->fadeAlpha(), 0.5f);
    EXPECT_EQ(img->color.a, 0.8f);
    // The drawn alpha is the product of both: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(img->drawColor().a, 0.4f, 1e-5);
}

}  // namespace
