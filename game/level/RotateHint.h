#pragma once
// Spins the hint marker clockwise on screen, half a degree each frame, for as
// long as it exists.
#include "engine/core/Engine.h"

namespace game {

class RotateHint : public engine::Component {
  protected:
    void onUpdate() override;
};

}  // namespace game
