#pragma once
// Shakes a transform (its own object's unless the scene names another) while
// shakeDuration is above zero: each frame the transform stands at its rest
// position plus a random point inside a ball of radius shakeAmount, and
// shakeDuration runs down by the frame time times decreaseFactor. Otherwise
// the transform is held at its rest position, which is taken each time the
// component is enabled.
#include "engine/core/Engine.h"
#include "platform/random/Random.h"

namespace game {

class CameraShake : public engine::Component {
  public:
    engine::Ref<engine::Object> camTransform;
    float shakeDuration = 0;   // seconds of shaking left
    float shakeAmount = 0.7f;  // largest displacement, in the transform's parent units
    float decreaseFactor = 1.0f;
    // Where the offsets come from; null: the process-wide source.
    platform::Random* random = nullptr;

    engine::Vec3 restPosition() const { return originalPos; }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

  private:
    engine::Vec3 insideUnitSphere();
    engine::Vec3 originalPos{};
};

}  // namespace game
