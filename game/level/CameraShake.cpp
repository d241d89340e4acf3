/*
 * Every frame the target is placed afresh from the stored rest position, so offsets do not add up.
 * That position is read on enabling, so while the component runs, any other move of the target is
 * undone by its next update.
 */
#include "game/level/CameraShake.h"

#include "engine/ui/Layout.h"

namespace game {
namespace {

void place(engine::Object& o, engine::Vec3 p) {
    if (o.transform().hasRect()) engine::setLocalPositionXY(o, {p.x, p.y});
    o.transform().setLocalPosition(p);
}

}  // namespace

void CameraShake::onCreate() {
    if (!camTransform) camTransform = engine::Ref<engine::Object>(object());
}

void CameraShake::onEnable() {
    if (auto* target = camTransform.get()) originalPos = target->transform().localPosition();
}

engine::Vec3 CameraShake::insideUnitSphere() {
    platform::Random& rng = random ? *random : platform::defaultRandom();
    // Rejection from the enclosing cube keeps the points uniform in the ball.
    for (int tries = 0; tries < 32; ++tries) {
        // Maps a draw from 0..1 to -1..1: 0.75 becomes 0.5.
        const engine::Vec3 p{2 * rng.value01() - 1, 2 * rng.value01() - 1, 2 * rng.value01() - 1};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
    // About 52% of the cube lies in the ball, so 32 misses in a row hardly occur; that frame then
    // has no offset.
    return {};
}

void CameraShake::onUpdate() {
    engine::Object* target = camTransform.get();
    if (!target) return;
    if (shakeDuration > 0) {
        place(*target, originalPos + insideUnitSphere() * shakeAmount);
        shakeDuration -= static_cast<float>(engine().clock().deltaTime()) * decreaseFactor;
    } else {
        shakeDuration = 0;
        // The comparison spares a write on each frame at rest.
        if (target->transform().localPosition() != originalPos) place(*target, originalPos);
    }
}

}  // namespace game
