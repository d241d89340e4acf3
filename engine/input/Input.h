#pragma once
// Touches of the current frame, built from the backend's pointer events.
//
// Positions are screen pixels with the origin at the bottom-left and y up (the
// convention of phone game engines, and the world space of UI canvases). The
// left mouse button is one touch (finger id 0); each finger of a touch screen
// is one more. A touch's deltaPosition is its movement since the last frame.
// Phases: Began in the frame the finger went down, Moved or Stationary while
// it stays, Ended in the frame it lifted (a press and release within one frame
// shows as one Ended touch). Ended touches are gone in the next frame.
//
// Pinch stand-in: a wheel step or a trackpad pinch arrives as a Pinch event.
// When fewer than two real fingers are down, the frame of a Pinch event shows
// two extra virtual touches (finger ids kPinchFingerA/B) on a horizontal line
// around the mouse position (the screen centre when the mouse was never seen),
// whose distance grew by the event's amount since the last frame (shrank for a
// negative amount). Code written for two fingers therefore zooms with the
// wheel unchanged. pinchDelta() gives the same amount directly.
#include <deque>
#include <span>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input : public FrameSystem {
  public:
    static constexpr int kPinchFingerA = 1000;
    static constexpr int kPinchFingerB = 1001;
    // Distance of the two virtual pinch touches before the change.
    static constexpr float kPinchBaseDistance = 200;

    // The Input installed on the engine, or nullptr.
    static Input* of(const Engine& engine) { return engine.system<Input>(); }

    int touchCount() const { return blocked_ ? 0 : static_cast<int>(touches_.size()); }
    // Touch i of this frame (0 .. touchCount()-1); a default touch when out of range.
    Touch touch(int index) const;
    const std::vector<Touch>& touches() const { return blocked_ ? noTouches_ : touches_; }

    // While blocked, the game reads no touches, back key or pinch (a
    // full-screen advert lies over it); the event system still routes the
    // frame events, so the top layer UI takes its taps.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool blocked() const { return blocked_; }

    // Escape (the device's back key) went down this frame, and no modal
    // layer took it (takeBack).
    bool backPressed() const { return !blocked_ && back_; }
    // Takes this frame's back key for whoever calls first: true once, and
    // backPressed() reads false for the rest of the frame.
    bool takeBack() {
        if (!backPressed()) return false;
        back_ = false;
        return true;
    }
    // Sum of this frame's Pinch amounts: > 0 spreads (zoom in), < 0 pinches.
    float pinchDelta() const { return blocked_ ? 0 : pinch_; }
    // The last position of the mouse or first finger (screen pixels, y up).
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerSeen() const { return pointerSeen_; }

    // The events of this frame: the backend's plus the injected ones, in the
    // order they are handled (the event system routes these).
    std::span<const InputEvent> frameEvents() const { return frameEvents_; }

    // ---- synthetic input for automation: goes through the same path as the
    // backend's events. Each call adds one frame's batch after those queued.
    void injectFrame(std::vector<InputEvent> events);
    // A press in the next frame and its release in the one after, at screen
    // pixels (y up), like a quick tap of a finger.
    void tapScreen(float x, float y);
    bool injectionIdle() const { return injected_.empty(); }

    // Screen pixels (y up) from framebuffer pixels (y down) and back.
    Vec2 fromFramebuffer(float x, float y) const;

    void onEvents(Engine& engine, std::span<const InputEvent> events) override;

  private:
    // The steps of onEvents, in order.
    void takeInjected();
    std::vector<Vec2> restartTouches();  // the touches' positions at the start of the frame
    void applyPointer(const InputEvent& e, std::vector<Vec2>& startOfFrame);
    void addPinchTouches(const Engine& engine);
    Touch* touchById(int id);

    std::vector<Touch> touches_;
    std::vector<InputEvent> frameEvents_;
    std::deque<std::vector<InputEvent>> injected_;
    int screenHeight_ = 0;
    bool back_ = false;
    float pinch_ = 0;
    Vec2 pointer_;
    bool pointerSeen_ = false;
    bool blocked_ = false;
    std::vector<Touch> noTouches_;
};

}  // namespace engine
