#pragma once
// Automation of the live game for tests, benchmarks and QA: a backend wrapper
// that adds synthetic input to the real event stream (so taps travel the same
// path as a player's), and the script runner that drives it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Engine.h"

namespace app {

// Forwards everything to the real backend and appends queued synthetic
// events to what it reports. Each queued batch is delivered in its own frame.
class AutomationBackend : public engine::Backend {
  public:
    explicit AutomationBackend(engine::Backend& inner) : inner_(inner) {}

    engine::RenderBackend& renderer() override { return inner_.renderer(); }
    engine::TextRasterizer& text() override { return inner_.text(); }
    engine::AudioBackend& audio() override { return inner_.audio(); }
    void pollEvents(std::vector<engine::InputEvent>& out) override;
    int screenWidth() const override { return inner_.screenWidth(); }
    int screenHeight() const override { return inner_.screenHeight(); }
    double present(int targetFps) override { return inner_.present(targetFps); }
    bool headless() const override { return inner_.headless(); }

    // A press in one frame and its release in the next, at framebuffer
    // pixels (origin top-left).
    void tap(float x, float y);
    void back();
    // The window is minimised (paused) or restored (resumed), in the next frame.
    void lifecycle(bool paused);
    bool idle() const { return frames_.empty(); }

    engine::Backend& inner() { return inner_; }

  private:
    engine::Backend& inner_;
    std::deque<std::vector<engine::InputEvent>> frames_;
};

// Finds where on the screen an object is, in framebuffer pixels (origin
// top-left): the centre of a UI element's rectangle or of a sprite.
using ScreenLocator = std::function<std::optional<std::pair<float, float>>(engine::Object&)>;

// Runs script steps between frames. A step that cannot be done (no active
// object of that name, a screenshot without a window) logs a line and the
// script goes on; the exit status then becomes 1.
class ScriptRunner : public engine::FrameSystem {
  public:
    ScriptRunner(std::vector<ScriptStep> steps, AutomationBackend& backend, ScreenLocator locate);

    void afterFrame(engine::Engine& engine) override;
    bool finished() const { return next_ >= steps_.size() && backend_.idle(); }
    bool failed() const { return failed_; }

  private:
    void fail(const ScriptStep& step, const std::string& why);
    // A wait step: true once it is over (fulfilled or given up), false while it waits.
    bool waitOver(engine::Engine& engine, const ScriptStep& step);
    // Any other step: true when it ends this frame's steps (one input gesture a frame).
    bool act(engine::Engine& engine, const ScriptStep& step);

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    AutomationBackend& backend_;
    ScreenLocator locate_;
    double waitUntil_ = -1;
    bool failed_ = false;
};

// Saves the last finished frame as a PNG; false (and a log line) when the
// renderer keeps no pixels.
bool saveScreenshot(engine::Engine& engine, const std::string& path);

}  // namespace app
