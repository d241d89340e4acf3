/*
 * Gives visual feedback during play through two independent components. The countdown one is
 * passive and changes only when show is called with the time left, while the tap mark runs on its
 * own clock and removes its object when done.
 */
#include "game/presentation/Feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace game {

// ---------------------------------------------------------------- CountdownUrgency

void CountdownUrgency::onCreate() {
    // The label has to be set by now for its own colour to be remembered; otherwise white is used.
    // show multiplies the scale saved here, so pulses never build on each other.
    if (auto* t = label.get()) normal_ = t->color;
    scale_ = transform().localScale();
}

void CountdownUrgency::show(float secondsLeft) {
    urgent_ = secondsLeft <= urgentSeconds;
    if (auto* t = label.get()) t->color = urgent_ ? urgentColor : normal_;
    float grow = 1;
    if (urgent_ && secondsLeft > 0) {
        // Just below a whole second the display has ticked over: the pulse
        // peaks there and settles over the rest of the second.
        const float intoSecond = secondsLeft - std::floor(secondsLeft);
        // With 4.9 s left the fraction is 0.9, its cube 0.729 and the scale about 1.10; at 4.5 s
        // it is down to about 1.02, and at 4.0 s it is exactly 1.
        grow = 1 + pulseScale * intoSecond * intoSecond * intoSecond;
    }
    transform().setLocalScale({scale_.x * grow, scale_.y * grow, scale_.z});
}

// ---------------------------------------------------------------- ShortMark

void ShortMark::onCreate() {
    transform().setLocalScale({startScale, startScale, 1});
    for (engine::Graphic* g : object()->components().allInChildren<engine::Graphic>())
        g->crossFadeAlpha(0, seconds, false);
}

void ShortMark::onUpdate() {
    age_ += float(engine().clock().deltaTime());
    // A duration of 0 or less counts as finished, which avoids the division and destroys the mark
    // on its first update.
    const float t = seconds > 0 ? std::clamp(age_ / seconds, 0.0f, 1.0f) : 1.0f;
    // Growth is fast at first and slows towards the end: with a startScale of 0.6, half the time
    // already gives 0.6 + 0.4 * 0.75 = 0.9.
    const float s = startScale + (1 - startScale) * (1 - (1 - t) * (1 - t));
    transform().setLocalScale({s, s, 1});
    if (t >= 1) engine().destroy(object());
}

}  // namespace game
