/*
 * Taps, back presses and pause changes are queued as batches of events, and each poll hands the
 * engine at most one batch, behind whatever the real backend reported. The script runner feeds
 * that queue: after a frame, and only while the queue is empty, it works through steps until one
 * has to wait, sends input or quits. The place in the script, the deadline of the current wait and
 * the failure flag persist between frames. A step that fails is logged and the script moves on.
 */
#include "app/Automation.h"

#include "engine/ui/Widgets.h"
#include "platform/image/Image.h"
#include "platform/log/Log.h"

namespace app {

void AutomationBackend::pollEvents(std::vector<engine::InputEvent>& out) {
    inner_.pollEvents(out);
    if (frames_.empty()) return;
    out.insert(out.end(), frames_.front().begin(), frames_.front().end());
    frames_.pop_front();
}

void AutomationBackend::tap(float x, float y) {
    using engine::InputEventType;
    // Two batches, so idle() turns true again only after two polls and the script cannot act
    // between press and release.
    frames_.push_back({{InputEventType::PointerDown, 0, x, y, 0}});
    frames_.push_back({{InputEventType::PointerUp, 0, x, y, 0}});
}

void AutomationBackend::lifecycle(bool paused) {
    using engine::InputEventType;
    frames_.push_back({{paused ? InputEventType::Paused : InputEventType::Resumed, 0, 0, 0, 0}});
}

void AutomationBackend::back() {
    frames_.push_back({{engine::InputEventType::Back, 0, 0, 0, 0}});
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, AutomationBackend& backend,
                           ScreenLocator locate)
    : steps_(std::move(steps)), backend_(backend), locate_(std::move(locate)) {}

void ScriptRunner::fail(const ScriptStep& step, const std::string& why) {
    platform::log("script line " + std::to_string(step.line) + ": " + why);
    failed_ = true;
}

void ScriptRunner::afterFrame(engine::Engine& engine) {
    // Synthetic input still on its way is delivered before the next step, so
    // a tap finishes (press and release) before anything that follows it.
    while (next_ < steps_.size() && backend_.idle()) {
        const ScriptStep& step = steps_[next_];
        using Kind = ScriptStep::Kind;
        if (step.kind == Kind::Wait || step.kind == Kind::WaitFor || step.kind == Kind::WaitGone) {
            // next_ stays where it is, so the same step is asked again after the next frame.
            if (!waitOver(engine, step)) return;
            ++next_;
            continue;
        }
        // Advanced before the step runs, so a failed step is not tried again.
        ++next_;
        if (act(engine, step)) return;
    }
}

// The first call for a step turns its seconds into a deadline in waitUntil_, where a negative
// value means none is set; later calls compare against it. A 2-second wait first seen at time 10
// ends at about 12, or sooner if its object settles it.
bool ScriptRunner::waitOver(engine::Engine& engine, const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    // Script waits count real frames, also while the game is paused.
    if (waitUntil_ < 0) waitUntil_ = engine.clock().unscaledTime() + step.seconds;
    bool done = false;
    if (step.kind != Kind::Wait) {
        engine::Object* target = engine.find(step.text);
        auto* widget = target ? target->getComponent<engine::Selectable>() : nullptr;
        // An object without a Selectable is ready as soon as it is found.
        const bool ready = target && (!widget || widget->isInteractable());
        done = step.kind == Kind::WaitFor ? ready : target == nullptr;
    }
    // The tiny allowance lets a deadline count as reached when rounding leaves the clock a hair
    // short of it.
    if (!done && engine.clock().unscaledTime() + 1e-9 < waitUntil_) return false;
    // Cleared here, or the next wait step would inherit this deadline.
    waitUntil_ = -1;
    if (!done && step.kind != Kind::Wait) {
        fail(step,
             (step.kind == Kind::WaitFor ? "gave up waiting for: " : "did not go: ") + step.text);
    }
    return true;
}

bool ScriptRunner::act(engine::Engine& engine, const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::Tap: {
            engine::Object* target = engine.find(step.text);
            auto where = target ? locate_(*target) : std::nullopt;
            // A name that is not found and an object the locator cannot place end up here alike.
            if (!where) {
                fail(step, "no active object to tap: " + step.text);
                // No input was queued, so the next step may run in this same frame.
                return false;
            }
            backend_.tap(where->first, where->second);
            return true;  // one input gesture per frame
        }
        case Kind::TapAt:
            backend_.tap(step.x, step.y);
            return true;
        case Kind::Back:
            backend_.back();
            return true;
        case Kind::Minimize:
        case Kind::Restore:
            backend_.lifecycle(step.kind == Kind::Minimize);
            return true;
        case Kind::Screenshot:
            if (!saveScreenshot(engine, step.text)) fail(step, "no screenshot taken");
            return false;
        case Kind::Quit:
            engine.loop().quit();
            return true;
        // afterFrame sends waits to waitOver, so they do not reach this switch from there.
        case Kind::Wait:
        case Kind::WaitFor:
        case Kind::WaitGone:
            return false;
    }
    return false;
}

bool saveScreenshot(engine::Engine& engine, const std::string& path) {
    platform::Image frame = engine.renderer().readPixels();
    if (frame.empty()) {
        platform::log("screenshot needs the window renderer: " + path);
        return false;
    }
    if (!platform::savePng(frame, path)) return false;
    platform::log("screenshot saved: " + path);
    return true;
}

}  // namespace app
