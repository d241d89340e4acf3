/*
 * Advances the unscaled and game times by the measured frame time, cut to kMaxFrameTime, with game
 * time held while paused.
 */
#include "engine/core/GameClock.h"

#include <algorithm>

#include "engine/backend/Backend.h"

namespace engine {

void GameClock::setGamePaused(bool paused) {
    if (paused == gamePaused_) return;
    gamePaused_ = paused;
    backend_->audio().pauseAll(paused);
}

void GameClock::startFrame(double measured, int targetFps) {
    ++frameCount_;
    if (measured >= 0) {
        unscaledDeltaTime_ = std::clamp(measured, 0.0, kMaxFrameTime);
        unscaledTime_ += unscaledDeltaTime_;
        deltaTime_ = gamePaused_ ? 0.0 : unscaledDeltaTime_;
        time_ += deltaTime_;
    } else {
        // Sets only the deltas: both totals stay put, so the first frame runs at time 0.
        unscaledDeltaTime_ = 1.0 / targetFps;
        deltaTime_ = gamePaused_ ? 0.0 : unscaledDeltaTime_;
    }
}

}  // namespace engine
