#pragma once
// One star of the victory overlay. When the star first starts (the overlay
// switches it on), it waits by its place among the overlay's children (none
// for the first star at child 5, 0.6 s for child 6, 1.2 s for child 7), plays
// its own animation, and one second later, as the star lands, shakes the
// overlay for 0.2 s.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "game/level/CameraShake.h"

namespace game {

class StarController : public engine::Component {
  public:
    std::int32_t siblingIndex = 0;
    float delay = 0;
    engine::Ref<engine::SimpleAnimation> anim;
    engine::Ref<CameraShake> shake;

    // The wait before the animation of the star at this child position.
    static float delayFor(int position);

  protected:
    void onStart() override;

  private:
    engine::Routine land();
};

}  // namespace game
