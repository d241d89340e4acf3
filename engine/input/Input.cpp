/*
 * Keeps the list of touches from frame to frame and updates it from pointer events. onEvents()
 * joins the backend's events with one queued batch of injected ones, ages last frame's touches,
 * applies the events in order and finally adds the virtual pinch fingers. The joined list stays in
 * frameEvents_ for the event system, in framebuffer pixels, while the touches are kept with y up.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Touch Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return touches_[index];
}

void Input::injectFrame(std::vector<InputEvent> events) {
    injected_.push_back(std::move(events));
}

void Input::tapScreen(float x, float y) {
    // Framebuffer coordinates are made when the batch is handled, so a resize
    // in between still hits the same screen point.
    InputEvent down{InputEventType::PointerDown, 0, x, y, 0};
    InputEvent up{InputEventType::PointerUp, 0, x, y, 0};
    // Marked with a negative pointer until converted (see onEvents).
    down.pointer = up.pointer = -1;
    // Two batches, so the touch reads Began in one frame and Ended in the next; in a single batch
    // it would show as Ended alone.
    injectFrame({down});
    injectFrame({up});
}

Vec2 Input::fromFramebuffer(float x, float y) const {
    return {x, float(screenHeight_) - y};
}

void Input::takeInjected() {
    if (injected_.empty()) return;
    for (InputEvent e : injected_.front()) {
        if (e.pointer < 0) {  // a tapScreen point: y up to framebuffer pixels
            e.pointer = 0;
            // At a height of 720, y 100 becomes 620 here, and applyPointer turns it back into 100.
            e.y = float(screenHeight_) - e.y;
        }
        frameEvents_.push_back(e);
    }
    // One batch goes per frame, and an empty one still takes its frame, so it works as a pause
    // between others.
    injected_.pop_front();
}

std::vector<Vec2> Input::restartTouches() {
    // Last frame's ended touches go; the rest stand still until moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.fingerId == kPinchFingerA ||
               t.fingerId == kPinchFingerB;
    });
    // Indexed like touches_, so it has to be filled after the erase above.
    std::vector<Vec2> startOfFrame;
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        startOfFrame.push_back(t.position);
    }
    back_ = false;
    pinch_ = 0;
    return startOfFrame;
}

Touch* Input::touchById(int id) {
    for (Touch& t : touches_) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

void Input::applyPointer(const InputEvent& e, std::vector<Vec2>& startOfFrame) {
    const Vec2 p = fromFramebuffer(e.x, e.y);
    auto startOf = [&](const Touch& t) {
        auto i = static_cast<std::size_t>(&t - touches_.data());
        return i < startOfFrame.size() ? startOfFrame[i] : t.position;
    };
    pointer_ = p;
    Touch* t = touchById(e.pointer);
    if (e.type == InputEventType::PointerDown) {
        pointerSeen_ = true;
        // Also reached when a finger lifts and presses again within one frame, since an Ended
        // touch stays listed until the next.
        if (t) {  // a lost release: start afresh
            t->position = p;
            t->phase = TouchPhase::Began;
            t->deltaPosition = {};
            return;
        }
        touches_.push_back({e.pointer, p, {}, TouchPhase::Began});
        startOfFrame.resize(touches_.size() - 1);
        startOfFrame.push_back(p);
    } else if (e.type == InputEventType::PointerMove) {
        pointerSeen_ = true;
        if (!t) return;
        t->position = p;
        // Measured from the start of the frame: moves from 100 to 104 and then 110 give 10, not 6.
        t->deltaPosition = p - startOf(*t);
        // Began outlasts moves in the same frame, so code that waits for that phase doesn't miss
        // the touch.
        if (t->phase != TouchPhase::Began && t->phase != TouchPhase::Ended)
            t->phase = TouchPhase::Moved;
    } else if (t) {  // PointerUp
        t->position = p;
        t->deltaPosition = t->phase == TouchPhase::Began ? Vec2{} : p - startOf(*t);
        t->phase = TouchPhase::Ended;
    }
}

void Input::addPinchTouches(const Engine& engine) {
    int realDown = 0;
    for (const Touch& t : touches_) {
        if (t.phase != TouchPhase::Ended) ++realDown;
    }
    if (pinch_ == 0 || realDown >= 2) return;
    const Vec2 centre =
        pointerSeen_ ? pointer_ : Vec2{engine.screenWidth() / 2.0f, engine.screenHeight() / 2.0f};
    const float before = kPinchBaseDistance;
    // A pinch of 50 puts the fingers 250 apart, each moved by 25; one of -300 is held at 1 apart,
    // so they never swap sides.
    const float after = std::max(1.0f, before + pinch_);
    const float moved = (after - before) / 2;
    touches_.push_back(
        {kPinchFingerA, {centre.x - after / 2, centre.y}, {-moved, 0}, TouchPhase::Moved});
    touches_.push_back(
        {kPinchFingerB, {centre.x + after / 2, centre.y}, {moved, 0}, TouchPhase::Moved});
}

void Input::onEvents(Engine& engine, std::span<const InputEvent> events) {
    // Comes first because both y conversions, in takeInjected and fromFramebuffer, use it.
    screenHeight_ = engine.screenHeight();
    frameEvents_.assign(events.begin(), events.end());
    takeInjected();
    std::vector<Vec2> startOfFrame = restartTouches();
    bool pinched = false;
    for (const InputEvent& e : frameEvents_) {
        switch (e.type) {
            case InputEventType::PointerDown:
            case InputEventType::PointerMove:
            case InputEventType::PointerUp:
                applyPointer(e, startOfFrame);
                break;
            case InputEventType::Back:
                back_ = true;
                break;
            case InputEventType::Pinch:
                pinch_ += e.amount;
                pinched = true;
                break;
            default:
                break;
        }
    }
    // Done after the loop, so real fingers are counted as the frame left them and the virtual
    // touches can't upset the indexes of startOfFrame.
    if (pinched) addPinchTouches(engine);
}

}  // namespace engine
