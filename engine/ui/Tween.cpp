/*
 * Moves values from a start to an end along an easing curve, with each tween reduced to two
 * callbacks: one that runs once at the start and one that receives the eased progress. Helpers
 * such as move and fade build these callbacks around a Ref to the target, so a target that has
 * gone is skipped. A Tweener starts a tween in play, steps the unfinished ones on each update and
 * drops those that report they are done. A tween that finishes has always begun first and gets
 * exactly 1 as its last progress.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Progress outside 0..1 is clamped first. The InOut curves join two mirrored halves at t = 0.5:
// InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        // Runs past the end before settling: at t = 0.5, u is -0.5 and the result is about 1.088,
        // so apply callbacks must accept progress above 1.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            const float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

Tween::Tween(float duration, std::function<void(float)> apply, Ease curve, float delay,
             std::function<void()> begin)
    : duration_(std::max(0.0f, duration)),
      delay_(std::max(0.0f, delay)),
      curve_(curve),
      apply_(std::move(apply)),
      begin_(std::move(begin)) {}

void Tween::beginIfNeeded() {
    if (begun_) return;
    // Set before the callback runs, so a callback that reaches this tween again cannot begin it
    // twice.
    begun_ = true;
    if (begin_) begin_();
}

void Tween::start() {
    // A delayed tween applies nothing yet; its start value is read only when step gets past the
    // delay.
    if (delay_ > 0 || finished_) return;
    beginIfNeeded();
    if (duration_ <= 0) {
        complete();
    } else if (apply_) {
        apply_(ease(curve_, 0));
    }
}

void Tween::complete() {
    if (finished_) return;
    // A tween completed during its delay still has to begin, because valueTween's apply
    // dereferences the start value that begin fills in.
    beginIfNeeded();
    // Marked before apply runs, so a callback that calls complete() again returns at once.
    finished_ = true;
    if (apply_) apply_(1);
}

bool Tween::step(float dt) {
    if (finished_) return true;
    elapsed_ += std::max(0.0f, dt);
    if (elapsed_ < delay_) return false;
    beginIfNeeded();
    // Time beyond the delay counts towards the run: with a delay of 0.5 and a duration of 1, an
    // elapsed time of 0.75 gives a progress of 0.25.
    const float run = elapsed_ - delay_;
    if (duration_ <= 0 || run >= duration_) {
        complete();
        return true;
    }
    if (apply_) apply_(ease(curve_, run / duration_));
    return false;
}

namespace {

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

Vec2 positionOf(Object& o) {
    if (o.transform().hasRect()) return anchoredPosition(o);
    Vec3 p = o.transform().localPosition();
    return {p.x, p.y};
}

void placeAt(Object& o, Vec2 p) {
    if (o.transform().hasRect()) {
        setAnchoredPosition(o, p);
    } else {
        // Only x and y are tweened, so the current z is read back and kept.
        Vec3 l = o.transform().localPosition();
        o.transform().setLocalPosition({p.x, p.y, l.z});
    }
}

// A "from" value read at the start when not given.
template <class T>
struct Span {
    std::optional<T> from;
    T to;
};

// A tween of one value of a target: read(target) gives the start when no
// "from" is given, write(target, value) applies each step; once the target is
// gone nothing is written.
template <class Target, class T, class Read, class Write>
Tween valueTween(Target& target, std::optional<T> from, T to, float duration, Ease curve,
                 float delay, Read read, Write write) {
    // Shared by both callbacks, since begin stores the start value that apply reads later.
    auto span = std::make_shared<Span<T>>(Span<T>{from, to});
    Ref<Target> ref(&target);
    return Tween(
        duration,
        [span, ref, write](float t) {
            if (Target* o = ref.get()) write(*o, lerp(*span->from, span->to, t));
        },
        curve, delay,
        [span, ref, read] {
            if (!span->from) span->from = ref ? read(*ref.get()) : span->to;
        });
}

}  // namespace

Tween Tween::move(Object& target, std::optional<Vec2> from, Vec2 to, float duration, Ease curve,
                  float delay) {
    return valueTween(
        target, from, to, duration, curve, delay, [](Object& o) { return positionOf(o); },
        [](Object& o, Vec2 v) { placeAt(o, v); });
}

Tween Tween::scale(Object& target, std::optional<Vec3> from, Vec3 to, float duration, Ease curve,
                   float delay) {
    return valueTween(
        target, from, to, duration, curve, delay,
        [](Object& o) { return o.transform().localScale(); },
        [](Object& o, Vec3 v) { o.transform().setLocalScale(v); });
}

Tween Tween::fade(AlphaGroup& group, std::optional<float> from, float to, float duration,
                  Ease curve, float delay) {
    return valueTween(
        group, from, to, duration, curve, delay, [](AlphaGroup& g) { return g.alpha; },
        [](AlphaGroup& g, float v) { g.alpha = v; });
}

Tween Tween::color(Graphic& graphic, std::optional<Color> from, Color to, float duration,
                   Ease curve, float delay) {
    return valueTween(
        graphic, from, to, duration, curve, delay, [](Graphic& g) { return g.color; },
        [](Graphic& g, Color v) { g.color = v; });
}

// With a duration of 0, apply is called once, with 1, when the delay ends or when complete() cuts
// it short.
Tween Tween::setActive(Object& target, bool active, float delay) {
    Ref<Object> ref(&target);
    return Tween(
        0,
        [ref, active](float t) {
            if (Object* o = ref.get(); o && t >= 1) o->setActive(active);
        },
        Ease::Linear, delay);
}

Tween Tween::call(std::function<void()> fn, float delay) {
    return Tween(
        0,
        [fn = std::move(fn)](float t) {
            if (fn && t >= 1) fn();
        },
        Ease::Linear, delay);
}

Tweener& Tweener::on(Object& object) {
    if (auto* t = object.getComponent<Tweener>()) return *t;
    return *object.addComponent<Tweener>();
}

void Tweener::play(Tween tween) {
    tween.start();
    // A tween without delay or duration has already finished in start and is never stored.
    if (!tween.finished()) tweens_.push_back(std::move(tween));
}

void Tweener::completeAll() {
    // Moved out first, so a tween started by a callback lands in tweens_ without disturbing this
    // loop, and is not completed by it.
    auto running = std::move(tweens_);
    tweens_.clear();
    for (Tween& t : running) t.complete();
}

void Tweener::onUpdate() {
    const float scaled = float(engine().clock().deltaTime());
    const float unscaled = float(engine().clock().unscaledDeltaTime());
    // Tweens started from inside a step land in tweens_ and run from the next frame.
    auto running = std::move(tweens_);
    tweens_.clear();
    std::vector<Tween> keep;
    for (Tween& t : running) {
        if (!t.step(t.unscaledTime ? unscaled : scaled)) keep.push_back(std::move(t));
    }
    // Older tweens stay ahead of new ones, so when two write the same value the one started later
    // has the last word.
    keep.insert(keep.end(), std::make_move_iterator(tweens_.begin()),
                std::make_move_iterator(tweens_.end()));
    tweens_ = std::move(keep);
}

}  // namespace engine
