/*
 * Runs the engine's frames, from advancing the clock through input, update and drawing to present.
 * The time present returns is kept as the length of the next frame, so the clock runs one frame
 * behind the measurement. Frame systems are called in the order they were added. A quit seen
 * during a frame lets that frame finish and stops the loops before the next one.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"

namespace engine {

void FrameLoop::applySceneLoad() {
    Engine& e = *engine_;
    std::optional<SceneBuilder> builder = e.scenes().takePending();
    if (!builder) return;
    const std::string name = e.scenes().sceneName();
    e.tree().clearForScene();
    e.tree().beginBuild();
    // A builder that throws is logged, and endBuild and onSceneLoaded still run on whatever it had
    // built.
    detail::guarded("the scene builder", name, [&] { (*builder)(e); });
    e.tree().endBuild();
    for (auto& s : e.systems_) s->onSceneLoaded(e, name);
}

void FrameLoop::readInput() {
    Engine& e = *engine_;
    events_.clear();
    e.backend().pollEvents(events_);
    for (auto& s : e.systems_) s->onEvents(e, events_);
    for (const InputEvent& ev : events_) {
        if (ev.type == InputEventType::Quit) quit_ = true;
        if (ev.type != InputEventType::Paused && ev.type != InputEventType::Resumed) continue;
        const std::vector<Component*> comps = e.tree().allComponents();
        e.lifecycle_->sendApplicationPause(comps, ev.type == InputEventType::Paused);
    }
}

void FrameLoop::update() {
    Engine& e = *engine_;
    e.lifecycle_->runStarts();
    for (auto& s : e.systems_) s->beforeUpdate(e);
    const std::vector<Component*> comps = e.tree().allComponents();
    e.lifecycle_->runUpdates(comps);
    e.routines().runPass();
    for (auto& s : e.systems_) s->afterUpdate(e);
}

void FrameLoop::draw() {
    Engine& e = *engine_;
    RenderBackend& r = e.renderer();
    r.beginFrame(e.screenWidth(), e.screenHeight(), clear_);
    for (auto& s : e.systems_) s->draw(e, r);
    Gui gui(e.screenWidth(), e.screenHeight());
    const std::vector<Component*> comps = e.tree().allComponents();
    e.lifecycle_->runGui(comps, gui);
    for (auto& s : e.systems_) s->drawGui(e, gui);
    gui.flush(r);
    for (auto& s : e.systems_) s->drawTop(e, r);
    r.endFrame();
}

void FrameLoop::runFrame() {
    Engine& e = *engine_;
    inFrame_ = true;
    e.clock().startFrame(nextDelta_, targetFps_);
    applySceneLoad();  // asked for between frames
    e.tree().applyDestroys();
    e.mainThread().runPosted();
    readInput();
    update();
    e.tree().applyDestroys();
    // A scene asked for during the update is built here, so this frame already draws it.
    applySceneLoad();
    e.tree().applyDestroys();
    draw();
    // A negative result is raised to 0, because startFrame takes a negative time to mean that
    // nothing has been measured yet.
    nextDelta_ = std::max(0.0, e.backend().present(targetFps_));
    e.audio().update(std::clamp(nextDelta_, 0.0, GameClock::kMaxFrameTime));
    for (auto& s : e.systems_) s->afterFrame(e);
    inFrame_ = false;
}

void FrameLoop::run() {
    while (!quit_) runFrame();
}

void FrameLoop::runFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) runFrame();
}

// Runs at least one frame, even for 0 seconds. On a new engine with frames of 0.25 s,
// runSeconds(0.5) runs three, starting at 0, 0.25 and 0.5.
void FrameLoop::runSeconds(double seconds) {
    const double end = engine_->clock().unscaledTime() + seconds;
    // The clock of a frame is the sum of the frame times before it, so run
    // until a frame starts at or after the end.
    runFrame();
    while (engine_->clock().unscaledTime() + detail::kTimeEpsilon < end && !quit_) runFrame();
}

}  // namespace engine
