/*
 * Plays lists of tweens for named states and moves between the states on conditions. An AnimEffect
 * is a plain description; makeTween turns it into a Tween on its target, or on the owner when no
 * target is set, and startAll does this for a whole list. Animator keeps the current state's
 * tweens in running_, steps them on each update and then looks for a transition, and entering a
 * state replaces that list. SimpleAnimation drives a single clip with the same helpers, without
 * states.
 */
#include "engine/ui/Animator.h"

namespace engine {

namespace {

// Steps every tween; keeps those still running.
void stepAll(std::vector<Tween>& tweens, float dt) {
    std::vector<Tween> keep;
    for (Tween& t : tweens) {
        // step returns true once a tween is done, so finished ones are left behind and the others
        // keep their order.
        if (!t.step(dt)) keep.push_back(std::move(t));
    }
    tweens = std::move(keep);
}

std::vector<Tween> startAll(const std::vector<AnimEffect>& effects, Object& owner) {
    std::vector<Tween> out;
    for (const AnimEffect& e : effects) {
        auto t = e.makeTween(owner);
        if (!t) continue;
        t->start();
        // A tween that is already finished after start never enters the list. A state made up of
        // such effects has nothing running at once, which satisfies afterFinish.
        if (!t->finished()) out.push_back(std::move(*t));
    }
    return out;
}

// The fields every timed effect shares.
AnimEffect timedEffect(AnimEffect::Kind kind, Object* target, float duration, Ease curve,
                       float delay) {
    AnimEffect e;
    e.kind = kind;
    e.target = target;
    e.duration = duration;
    e.curve = curve;
    e.delay = delay;
    return e;
}

}  // namespace

// ---------------------------------------------------------------- effects

AnimEffect AnimEffect::show(Object* target, float delay) {
    AnimEffect e;
    e.kind = Kind::Activate;
    e.target = target;
    e.active = true;
    e.delay = delay;
    return e;
}

AnimEffect AnimEffect::hide(Object* target, float delay) {
    AnimEffect e = show(target, delay);
    e.active = false;
    return e;
}

AnimEffect AnimEffect::slide(Object* target, std::optional<Vec2> from, Vec2 to, float duration,
                             Ease curve, float delay) {
    AnimEffect e = timedEffect(Kind::Slide, target, duration, curve, delay);
    e.fromPosition = from;
    e.toPosition = to;
    return e;
}

AnimEffect AnimEffect::fade(Object* target, std::optional<float> from, float to, float duration,
                            Ease curve, float delay) {
    AnimEffect e = timedEffect(Kind::Fade, target, duration, curve, delay);
    e.fromAlpha = from;
    e.toAlpha = to;
    return e;
}

AnimEffect AnimEffect::scale(Object* target, std::optional<Vec3> from, Vec3 to, float duration,
                             Ease curve, float delay) {
    AnimEffect e = timedEffect(Kind::Scale, target, duration, curve, delay);
    e.fromScale = from;
    e.toScale = to;
    return e;
}

AnimEffect AnimEffect::colour(Object* target, std::optional<Color> from, Color to, float duration,
                              Ease curve, float delay) {
    AnimEffect e = timedEffect(Kind::Colour, target, duration, curve, delay);
    e.fromColour = from;
    e.toColour = to;
    return e;
}

AnimEffect AnimEffect::invoke(std::function<void()> fn, float delay) {
    AnimEffect e;
    e.kind = Kind::Call;
    e.call = std::move(fn);
    e.delay = delay;
    return e;
}

std::optional<Tween> AnimEffect::makeTween(Object& owner) const {
    // An expired target differs from one never set: the latter means the owner. Without this test,
    // an effect whose object was destroyed would act on the owner instead.
    if (target.expired()) return std::nullopt;  // its object is gone
    Object& o = target ? *target.get() : owner;
    switch (kind) {
        case Kind::Activate:
            return Tween::setActive(o, active, delay);
        case Kind::Slide:
            return Tween::move(o, fromPosition, toPosition, duration, curve, delay);
        case Kind::Fade: {
            auto* group = o.getComponent<AlphaGroup>();
            // Fading works through an AlphaGroup, so one is added to the object when it has none,
            // and it stays there after the fade.
            if (!group) group = o.addComponent<AlphaGroup>();
            return Tween::fade(*group, fromAlpha, toAlpha, duration, curve, delay);
        }
        case Kind::Scale:
            return Tween::scale(o, fromScale, toScale, duration, curve, delay);
        case Kind::Colour: {
            auto* g = o.getComponent<Graphic>();
            // Unlike a fade, a colour effect adds nothing: without a Graphic to tint it is
            // skipped.
            if (!g) return std::nullopt;
            return Tween::color(*g, fromColour, toColour, duration, curve, delay);
        }
        case Kind::Call:
            return Tween::call(call, delay);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- Animator

void Animator::addState(std::string name, std::vector<AnimEffect> effects) {
    states_.push_back({std::move(name), std::move(effects)});
}

void Animator::addTransition(std::string from, std::string to, std::vector<Condition> conditions,
                             bool afterFinish) {
    // A from of "*" makes the transition apply in any state. Order matters: among transitions that
    // hold, the one added first wins.
    transitions_.push_back({std::move(from), std::move(to), std::move(conditions), afterFinish});
}

bool Animator::getBool(const std::string& name) const {
    // Looked up with find, so a parameter that was never set reads as false and is not created by
    // asking.
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::triggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

const Animator::State* Animator::find(const std::string& name) const {
    for (const State& s : states_) {
        // If two states share a name, the one added first is found and the other cannot be
        // reached.
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Replaces whatever was running: the previous state's unfinished tweens are dropped without being
// completed here, so a new state should set each property it relies on.
void Animator::enter(const State& state) {
    current_ = state.name;
    running_ = startAll(state.effects, *object());
}

// Jumps straight to the state without testing transitions or using up triggers. Naming the current
// state restarts its effects; an unknown name changes nothing.
void Animator::play(const std::string& state) {
    if (const State* s = find(state)) enter(*s);
}

void Animator::completeState() {
    // The list is moved out first, so a callback run by complete may call play and fill running_
    // without disturbing this loop.
    auto running = std::move(running_);
    running_.clear();
    for (Tween& t : running) t.complete();
}

bool Animator::holds(const Transition& t) const {
    // All conditions must hold together. With afterFinish and no conditions, the transition is
    // taken as soon as the state's last tween has ended.
    if (t.afterFinish && !running_.empty()) return false;
    for (const Condition& c : t.conditions) {
        switch (c.mode) {
            case Condition::Mode::IsTrue:
                if (!getBool(c.parameter)) return false;
                break;
            case Condition::Mode::IsFalse:
                if (getBool(c.parameter)) return false;
                break;
            case Condition::Mode::Trigger:
                if (!triggerSet(c.parameter)) return false;
                break;
        }
    }
    return true;
}

bool Animator::tryTransitions(bool anyState) {
    for (const Transition& t : transitions_) {
        const bool isAny = t.from == "*";
        if (isAny != anyState) continue;
        // An any-state transition into the current state is skipped; otherwise a bool that stays
        // true would re-enter the state on every update and its effects would never get past their
        // start.
        if (isAny ? t.to == current_ : t.from != current_) continue;
        if (!holds(t)) continue;
        const State* next = find(t.to);
        if (!next) continue;
        // Triggers are used up just by the transition that is taken; those tested in vain, or
        // leading to an unknown state, stay set. The reset comes before enter, so a trigger set
        // again while the new effects start is not lost.
        for (const Condition& c : t.conditions) {
            if (c.mode == Condition::Mode::Trigger) resetTrigger(c.parameter);
        }
        enter(*next);
        return true;
    }
    return false;
}

void Animator::onUpdate() {
    // The first update enters the state added first and stops there; stepping and transitions
    // begin with the next update.
    if (current_.empty()) {
        if (states_.empty()) return;
        enter(states_.front());
        return;
    }
    const float dt =
        float(unscaledTime ? engine().clock().unscaledDeltaTime() : engine().clock().deltaTime());
    // Stepping comes before the transitions, so afterFinish sees tweens that ended in this very
    // frame. Any-state transitions go first, and at most one transition is taken per update; the
    // new state's tweens get their first step on the next one.
    stepAll(running_, dt);
    if (!tryTransitions(true)) tryTransitions(false);
}

// ---------------------------------------------------------------- SimpleAnimation

void SimpleAnimation::play() {
    // Starts the clip from the beginning; tweens left from an earlier run are replaced.
    running_ = startAll(clip, *object());
}

void SimpleAnimation::onEnable() {
    if (playOnEnable) play();
}

void SimpleAnimation::onUpdate() {
    // Leaves a clip that never started or has ended alone. This also ends a loop whose effects all
    // finish on start, since play then leaves the list empty.
    if (running_.empty()) return;
    stepAll(running_, float(unscaledTime ? engine().clock().unscaledDeltaTime()
                                         : engine().clock().deltaTime()));
    // The loop waits for the longest effect: tweens of 0.5 s and 2 s restart together after 2 s.
    if (running_.empty() && loop) play();
}

}  // namespace engine
