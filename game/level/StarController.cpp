/*
 * Runs one star's entrance as a timed routine. onStart looks up the overlay's shaker and the
 * star's own animation and works out the delay, then starts land, which plays the animation and
 * triggers the shake.
 */
#include "game/level/StarController.h"

#include "game/level/LevelObjects.h"

namespace game {
namespace {

constexpr float kStarSpacing = 0.6f;  // seconds between two stars
constexpr double kFlight = 1;         // seconds from the start of the animation to landing
constexpr float kShakeSeconds = 0.2f;

}  // namespace

float StarController::delayFor(int position) {
    switch (position) {
        case 5:
            return 0;
        case 6:
            return kStarSpacing;
        case 7:
            return 2 * kStarSpacing;
        default:
            return 0;
    }
}

void StarController::onStart() {
    if (engine::Object* overlay = engine().find(level_objects::victory)) {
        shake = engine::Ref<CameraShake>(overlay->getComponent<CameraShake>());
    }
    siblingIndex = object()->siblingIndex();
    anim = engine::Ref<engine::SimpleAnimation>(getComponent<engine::SimpleAnimation>());
    // land reads the delay as soon as it runs, so it is set first.
    delay = delayFor(siblingIndex);
    routines().start(land());
}

engine::Routine StarController::land() {
    co_await engine::waitSeconds(delay);
    if (auto* a = anim.get()) a->play();
    // For the star at child 7 the shake comes 1.2 + 1 = 2.2 s after its start.
    co_await engine::waitSeconds(kFlight);
    if (auto* s = shake.get()) s->shakeDuration = kShakeSeconds;
}

}  // namespace game
