#pragma once
// The frame loop of one engine: runFrame runs the steps of a frame in the
// order docs/engine.md gives ("The frame"); run, runFrames and runSeconds
// repeat it; the input events of the current frame; the target frame rate.
#include <span>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class Engine;

class FrameLoop {
  public:
    explicit FrameLoop(Engine& engine) : engine_(&engine) {}

    void runFrame();
    void run();  // until quit()
    void runFrames(int count);
    // Runs frames until the unscaled clock has advanced by at least seconds
    // (the same as game time unless the game is paused meanwhile).
    void runSeconds(double seconds);
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    bool inFrame() const { return inFrame_; }
    void setTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 60; }
    int targetFrameRate() const { return targetFps_; }
    void setClearColor(Color c) { clear_ = c; }

    // The input of the current frame.
    std::span<const InputEvent> events() const { return events_; }

  private:
    void applySceneLoad();
    void readInput();
    void update();
    void draw();

    Engine* engine_;
    std::vector<InputEvent> events_;
    int targetFps_ = 60;
    Color clear_{0, 0, 0, 1};
    double nextDelta_ = -1;  // frame time measured by the last present; none yet
    bool inFrame_ = false;
    bool quit_ = false;
};

}  // namespace engine
