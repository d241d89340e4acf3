#pragma once
// Animation as scene data: state machines driven by named parameters, and
// simple animations that play one clip.
//
// An effect is one visible change: show or hide an object, slide an element's
// anchored position, fade an alpha group, scale, recolour a graphic, or call a
// function (the end of a closing animation destroying its popup). A state is a
// list of effects that start when the state is entered; transitions move from a
// state (or from any state, "*") to another when all their conditions hold: a
// bool parameter is true or false, or a trigger is set. A trigger stays set
// until a transition that tests it fires (which consumes it) or it is reset.
// Game code only sets parameters; the scene declares the rest.
//
// Transitions are checked once per frame in the animator's update, the
// any-state ones first, then those of the current state, in the order they
// were added; at most one fires per frame. The first state added is the entry
// state, entered the first time the animator updates. The state and the
// parameters are kept while the object is inactive.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Tween.h"

namespace engine {

struct AnimEffect {
    enum class Kind { Activate, Slide, Fade, Scale, Colour, Call };
    Kind kind = Kind::Activate;
    Ref<Object> target;  // empty: the animator's own object
    float delay = 0, duration = 0;
    Ease curve = Ease::Linear;
    bool active = true;                // Activate
    std::optional<Vec2> fromPosition;  // Slide (empty: where it is)
    Vec2 toPosition;
    std::optional<float> fromAlpha;  // Fade
    float toAlpha = 1;
    std::optional<Vec3> fromScale;  // Scale
    Vec3 toScale{1, 1, 1};
    std::optional<Color> fromColour;  // Colour
    Color toColour;
    std::function<void()> call;  // Call

    static AnimEffect show(Object* target, float delay = 0);
    static AnimEffect hide(Object* target, float delay = 0);
    static AnimEffect slide(Object* target, std::optional<Vec2> from, Vec2 to, float duration,
                            Ease curve = Ease::OutCubic, float delay = 0);
    // Fades the target's alpha group (added when missing).
    static AnimEffect fade(Object* target, std::optional<float> from, float to, float duration,
                           Ease curve = Ease::Linear, float delay = 0);
    static AnimEffect scale(Object* target, std::optional<Vec3> from, Vec3 to, float duration,
                            Ease curve = Ease::OutCubic, float delay = 0);
    // Recolours the target's first graphic.
    static AnimEffect colour(Object* target, std::optional<Color> from, Color to, float duration,
                             Ease curve = Ease::Linear, float delay = 0);
    static AnimEffect invoke(std::function<void()> fn, float delay = 0);

    // The tween that plays this effect; owner stands in for an empty target.
    std::optional<Tween> makeTween(Object& owner) const;
};

class Animator : public Component {
  public:
    struct Condition {
        enum class Mode { IsTrue, IsFalse, Trigger };
        std::string parameter;
        Mode mode = Mode::IsTrue;
        static Condition isTrue(std::string p) { return {std::move(p), Mode::IsTrue}; }
        static Condition isFalse(std::string p) { return {std::move(p), Mode::IsFalse}; }
        static Condition trigger(std::string p) { return {std::move(p), Mode::Trigger}; }
    };

    // Run on real time instead of game time.
    bool unscaledTime = false;

    void addState(std::string name, std::vector<AnimEffect> effects = {});
    // from "*": any state (but not into the state it is already in).
    // afterFinish: only once the current state's effects have all finished.
    void addTransition(std::string from, std::string to, std::vector<Condition> conditions,
                       bool afterFinish = false);

    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name) { triggers_[name] = true; }
    void resetTrigger(const std::string& name) { triggers_[name] = false; }
    bool triggerSet(const std::string& name) const;

    const std::string& currentState() const { return current_; }
    // All effects of the current state have finished.
    bool stateFinished() const { return running_.empty(); }
    // Enters a state at once (its effects start now).
    void play(const std::string& state);
    // Jumps the running effects to their end.
    void completeState();

  protected:
    void onUpdate() override;

  private:
    struct State {
        std::string name;
        std::vector<AnimEffect> effects;
    };
    struct Transition {
        std::string from, to;
        std::vector<Condition> conditions;
        bool afterFinish = false;
    };
    bool holds(const Transition& t) const;
    bool tryTransitions(bool anyState);
    const State* find(const std::string& name) const;
    void enter(const State& state);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> bools_, triggers_;
    std::string current_;
    std::vector<Tween> running_;
};

// Plays its clip each time it is enabled (playOnEnable), once or looping.
class SimpleAnimation : public Component {
  public:
    std::vector<AnimEffect> clip;
    bool playOnEnable = true;
    bool loop = false;
    bool unscaledTime = false;

    void play();
    void stop() { running_.clear(); }
    bool isPlaying() const { return !running_.empty(); }

  protected:
    void onEnable() override;
    void onUpdate() override;

  private:
    std::vector<Tween> running_;
};

}  // namespace engine
