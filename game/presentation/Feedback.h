#pragma once
// Feedback of play: the countdown's urgency in its last seconds, and a mark
// that shows briefly where a tap landed.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace game {

// On the countdown's object: in the last urgentSeconds the label turns to
// urgentColor and the object pulses once a second, at each whole second the
// display ticks over. The pulse follows the seconds shown, so it rests while
// the countdown is paused. Once the time is up it stays red and still.
class CountdownUrgency : public engine::Component {
  public:
    float urgentSeconds = 10;
    engine::Color urgentColor{1.0f, 0.30f, 0.26f, 1};
    float pulseScale = 0.14f;  // extra size at a pulse's peak
    engine::Ref<engine::Text> label;

    // The seconds left, told by the level whenever it shows them.
    void show(float secondsLeft);
    bool urgent() const { return urgent_; }

  protected:
    void onCreate() override;

  private:
    engine::Color normal_{1, 1, 1, 1};
    engine::Vec3 scale_{1, 1, 1};
    bool urgent_ = false;
};

// A mark that grows from startScale to its own size and fades out over
// `seconds`, then destroys its object.
class ShortMark : public engine::Component {
  public:
    float seconds = 0.5f;
    float startScale = 0.6f;

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    float age_ = 0;
};

}  // namespace game
