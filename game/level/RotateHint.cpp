/*
 * Adds a fixed angle per update, so the speed follows the frame rate.
 */
#include "game/level/RotateHint.h"

namespace game {

void RotateHint::onUpdate() {
    constexpr float kDegreesPerFrame = -0.5f;
    transform().setLocalRotation(transform().localRotation() + kDegreesPerFrame);
}

}  // namespace game
