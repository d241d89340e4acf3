#pragma once
// The game clock of one engine: the frame time and the time since start, on
// game time and unscaled, the pause of game time and the frame count. The
// frame loop advances it at the start of every frame.
namespace engine {

class Backend;

class GameClock {
  public:
    // The longest frame time passed on: a stall (a debugger, a slow disk)
    // counts as a third of a second.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    explicit GameClock(Backend& backend) : backend_(&backend) {}

    // The time scale stays 1. Game time stops while the game is paused (a
    // full-screen advert covers it, as a phone pauses the app beneath one):
    // deltaTime() is 0 and time() stands still, so timers, routines and
    // animations on game time wait. The unscaled clock keeps running for what
    // is shown over the game.
    double deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double timeScale() const { return 1.0; }
    // Pausing also holds every audio voice (AudioBackend::pauseAll); takes
    // effect from the next frame's time on.
    void setGamePaused(bool paused);
    bool gamePaused() const { return gamePaused_; }
    long long frameCount() const { return frameCount_; }

    // A new frame: measured is the time the last present took, or negative
    // before the first present (the frame then lasts 1 / targetFps).
    void startFrame(double measured, int targetFps);

  private:
    Backend* backend_;
    double deltaTime_ = 1.0 / 60;
    double time_ = 0;
    double unscaledDeltaTime_ = 1.0 / 60;
    double unscaledTime_ = 0;
    bool gamePaused_ = false;
    long long frameCount_ = 0;
};

}  // namespace engine
