/*
 * Runs Animator, SimpleAnimation and Tweener through the engine loop and checks the states, active
 * flags, positions, scales and colours they leave. The tests build objects on the fixture's
 * canvas, change a parameter, a trigger or the active flag, and then advance frames.
 * SimpleAnimation and Tweener are also checked before a frame has run, since their start values
 * must show at once. Checks made midway through an effect accept a range, because frames do not
 * land exactly on the wanted time.
 */
#include "tests/ui/ui_test_util.h"

using namespace uitest;

namespace {

class AnimationTest : public UiTest {};

// A settings panel: "showSettings" slides it in from below and shows it;
// clearing the parameter slides it out and hides it at the end.
TEST_F(AnimationTest, BoolParameterShowsHidesAndSlides) {
    Object* panel = box(canvas, "panel", {0, -800}, {400, 400});
    panel->setActive(false);
    auto* anim = canvas->addComponent<Animator>();
    anim->addState("Hidden");
    anim->addState("Shown", {AnimEffect::show(panel),
                             AnimEffect::slide(panel, Vec2{0, -800}, {0, 0}, 0.5f, Ease::Linear)});
    // The hide is timed at 0.5 s, the length of the slide, so the panel stays visible until it is
    // out of view.
    anim->addState("Closing", {AnimEffect::slide(panel, std::nullopt, {0, -800}, 0.5f),
                               AnimEffect::hide(panel, 0.5f)});
    // This condition stays true while the panel is open, so "*" must not match the state already
    // current, or the slide would restart.
    anim->addTransition("*", "Shown", {Animator::Condition::isTrue("showSettings")});
    anim->addTransition("Shown", "Closing", {Animator::Condition::isFalse("showSettings")});
    anim->addTransition("Closing", "Hidden", {}, /*afterFinish=*/true);

    e.loop().runFrames(3);
    EXPECT_EQ(anim->currentState(), "Hidden");
    EXPECT_FALSE(panel->activeSelf());

    anim->setBool("showSettings", true);
    e.loop().runFrame();
    EXPECT_EQ(anim->currentState(), "Shown");
    EXPECT_TRUE(panel->activeSelf());
    e.loop().runSeconds(0.25);
    float y = anchoredPosition(*panel).y;
    // Half of the linear 0.5 s slide gives -800 + 0.5 * 800 = -400; the bounds allow 200 units, or
    // 0.125 s, either way.
    EXPECT_GT(y, -600);
    EXPECT_LT(y, -200);
    e.loop().runSeconds(0.3);
    EXPECT_EQ(anchoredPosition(*panel), (Vec2{0, 0}));
    EXPECT_EQ(anim->currentState(), "Shown");  // no self-transition from any state

    anim->setBool("showSettings", false);
    e.loop().runSeconds(0.3);
    EXPECT_TRUE(panel->activeSelf());
    e.loop().runSeconds(0.4);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(anchoredPosition(*panel), (Vec2{0, -800}));
    EXPECT_EQ(anim->currentState(), "Hidden");
}

TEST_F(AnimationTest, TriggerFiresOneTransitionAndIsConsumed) {
    int closings = 0;
    Object* popup = box(canvas, "popup", {0, 0}, {300, 200});
    auto* anim = popup->addComponent<Animator>();
    anim->addState("Open");
    anim->addState("Close", {AnimEffect::fade(popup, 1.0f, 0.0f, 0.2f),
                             AnimEffect::invoke([&] { ++closings; }, 0.2f)});
    anim->addTransition("*", "Close", {Animator::Condition::trigger("closeMessage")});
    anim->addTransition("Close", "Open", {}, /*afterFinish=*/true);

    e.loop().runFrame();
    anim->setTrigger("closeMessage");
    EXPECT_TRUE(anim->triggerSet("closeMessage"));
    // Two seconds is ten times the length of "Close". A trigger that stayed set would fire again
    // from "Open" and raise the count above 1.
    e.loop().runSeconds(2);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(anim->triggerSet("closeMessage"));
    EXPECT_EQ(anim->currentState(), "Open");
    // "Open" has no effects, so nothing brings the alpha back after the fade.
    EXPECT_EQ(popup->getComponent<AlphaGroup>()->alpha, 0);

    anim->setTrigger("closeMessage");
    // No frame runs between set and reset, so no transition sees the trigger.
    anim->resetTrigger("closeMessage");
    e.loop().runSeconds(1);
    EXPECT_EQ(closings, 1);
}

TEST_F(AnimationTest, SimpleAnimationPlaysItsClipOnEachEnable) {
    Object* star = box(canvas, "star", {0, 0}, {50, 50});
    star->setActive(false);
    auto* a = star->addComponent<SimpleAnimation>();
    a->clip = {AnimEffect::scale(nullptr, Vec3{0, 0, 1}, {1, 1, 1}, 0.3f)};
    star->setActive(true);
    EXPECT_EQ(star->transform().localScale(), (Vec3{0, 0, 1}));
    e.loop().runSeconds(0.4);
    EXPECT_EQ(star->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(a->isPlaying());
    star->setActive(false);
    star->setActive(true);
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(AnimationTest, TweenerEasesOnItsClock) {
    Object* o = box(canvas, "o", {0, 0}, {10, 10});
    auto* img = o->getComponent<Image>();
    Tween t = Tween::color(*img, Color{1, 1, 1, 0}, {1, 1, 1, 1}, 1, Ease::InQuad);
    t.unscaledTime = true;
    Tweener::on(*o).play(std::move(t));
    EXPECT_EQ(img->color.a, 0);
    e.loop().runSeconds(0.5);
    // InQuad squares the progress: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(img->color.a, 0.25f, 0.03f);
    e.loop().runSeconds(0.6);
    EXPECT_EQ(img->color.a, 1);
    EXPECT_EQ(Tweener::on(*o).running(), 0);
    // OutQuad mirrors it: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(ease(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
}

}  // namespace
