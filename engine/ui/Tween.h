#pragma once
// Tweens: a value changing from one end to the other over a duration, with an
// easing curve, on game time or on unscaled time. Animators, simple animations
// and game code (through a Tweener component) all run them.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };

// The eased progress for a linear progress t in 0..1.
float ease(Ease curve, float t);

class Tween {
  public:
    // begin runs once when the delay is over (to read "from" values); apply
    // gets the eased progress 0..1 every step, 1 at the end.
    Tween(float duration, std::function<void(float)> apply, Ease curve = Ease::Linear,
          float delay = 0, std::function<void()> begin = {});

    bool unscaledTime = false;

    // Advances by dt seconds; true once finished (the end value applied).
    bool step(float dt);
    // Applies the start at once when there is no delay (a tween starting now).
    void start();
    bool finished() const { return finished_; }
    // Jumps to the end.
    void complete();

    // ---- the helpers. "From" values left empty are read when the tween begins.
    // The anchored position of a UI element (the local position of others).
    static Tween move(Object& target, std::optional<Vec2> from, Vec2 to, float duration,
                      Ease curve = Ease::Linear, float delay = 0);
    static Tween scale(Object& target, std::optional<Vec3> from, Vec3 to, float duration,
                       Ease curve = Ease::Linear, float delay = 0);
    // The alpha of an alpha group.
    static Tween fade(AlphaGroup& group, std::optional<float> from, float to, float duration,
                      Ease curve = Ease::Linear, float delay = 0);
    // The colour of a graphic (alpha included).
    static Tween color(Graphic& graphic, std::optional<Color> from, Color to, float duration,
                       Ease curve = Ease::Linear, float delay = 0);
    // Activates or deactivates an object once the delay is over.
    static Tween setActive(Object& target, bool active, float delay = 0);
    // Calls a function once the delay is over.
    static Tween call(std::function<void()> fn, float delay = 0);

  private:
    void beginIfNeeded();
    float duration_, delay_;
    Ease curve_;
    std::function<void(float)> apply_;
    std::function<void()> begin_;
    float elapsed_ = 0;
    bool begun_ = false, finished_ = false;
};

// Runs tweens on its object: Tweener::on(object).play(Tween::fade(...)).
class Tweener : public Component {
  public:
    // The tweener of an object, added when missing.
    static Tweener& on(Object& object);

    void play(Tween tween);
    void stopAll() { tweens_.clear(); }
    // Jumps every running tween to its end.
    void completeAll();
    int running() const { return static_cast<int>(tweens_.size()); }

  protected:
    void onUpdate() override;

  private:
    std::vector<Tween> tweens_;
};

}  // namespace engine
