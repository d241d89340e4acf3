/*
 * Translates one SDL event at a time into at most one input event, appended to the caller's list.
 * translate() picks a handler by event type, and the handlers convert positions to drawable pixels
 * with the sizes last given to setSizes(), which therefore has to run before the events that
 * depend on it. Between events it remembers which pointer id each finger holds and whether a pause
 * was already reported.
 */
#include "engine/backend_sdl/SdlEvents.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

// Sizes are kept at 1 or more, and a window size of 0 gives scale 1 instead of a division by zero.
// A 1280x720 window with a 2560x1440 drawable scales by 2, so a click at (100, 50) is reported at
// (200, 100).
void SdlEventTranslator::setSizes(int windowW, int windowH, int drawableW, int drawableH) {
    drawableW_ = std::max(1, drawableW);
    drawableH_ = std::max(1, drawableH);
    scaleX_ = windowW > 0 ? float(drawableW_) / float(windowW) : 1.0f;
    scaleY_ = windowH > 0 ? float(drawableH_) / float(windowH) : 1.0f;
}

// Only a finger going down passes create; a move or lift of a finger that is not in the map gets
// -1, and finger() drops it.
int SdlEventTranslator::fingerPointer(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id from 1, so a lifted finger's id is reused.
    int id = 1;
    // The map is ordered by SDL's finger id, not by pointer id, so the scan starts over after each
    // clash. With ids 1 and 3 held, 1 clashes, 2 does not, and the new finger gets 2.
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& [f, p] : fingers_)
            if (p == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingers_[finger] = id;
    return id;
}

void SdlEventTranslator::setPaused(bool paused, std::vector<InputEvent>& out) {
    if (paused == paused_) return;  // minimise and backgrounding both arrive: report once
    paused_ = paused;
    InputEvent e;
    e.type = paused ? InputEventType::Paused : InputEventType::Resumed;
    out.push_back(e);
}

void SdlEventTranslator::mouse(const SDL_Event& ev, std::vector<InputEvent>& out) {
    InputEvent e;
    e.pointer = 0;
    if (ev.type == SDL_MOUSEMOTION) {
        if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
        e.type = InputEventType::PointerMove;
        e.x = float(ev.motion.x) * scaleX_;
        e.y = float(ev.motion.y) * scaleY_;
        out.push_back(e);
        return;
    }
    // Touches arrive as finger events; SDL's mouse copies of them are dropped.
    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
    mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
    e.type = mouseDown_ ? InputEventType::PointerDown : InputEventType::PointerUp;
    e.x = float(ev.button.x) * scaleX_;
    e.y = float(ev.button.y) * scaleY_;
    out.push_back(e);
}

void SdlEventTranslator::wheel(const SDL_MouseWheelEvent& ev, std::vector<InputEvent>& out) {
    if (ev.which == SDL_TOUCH_MOUSEID) return;
    // preciseY carries the fractions of a step that smooth wheels and touchpads report; the
    // whole-step y is used when it is 0. Half a step gives 0.5 * 40 = 20 pixels of pinch.
    float steps = ev.preciseY != 0 ? ev.preciseY : float(ev.y);
    // A flipped direction means the system has reversed the sign (natural scrolling); undoing it
    // keeps wheel up as zoom in.
    if (ev.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
    if (steps == 0) return;
    InputEvent e;
    e.type = InputEventType::Pinch;
    e.amount = steps * kPixelsPerWheelStep;  // wheel up spreads: zoom in
    out.push_back(e);
}

void SdlEventTranslator::finger(const SDL_Event& ev, std::vector<InputEvent>& out) {
    const bool down = ev.type == SDL_FINGERDOWN;
    const int id = fingerPointer(ev.tfinger.fingerId, down);
    if (id < 0) return;
    InputEvent e;
    e.type = down                      ? InputEventType::PointerDown
             : ev.type == SDL_FINGERUP ? InputEventType::PointerUp
                                       : InputEventType::PointerMove;
    e.pointer = id;
    // Finger positions are fractions of the touch surface (the window).
    e.x = ev.tfinger.x * float(drawableW_);
    e.y = ev.tfinger.y * float(drawableH_);
    // The id was read above, so the PointerUp still carries it; erasing the finger frees the id
    // for the next touch.
    if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
    out.push_back(e);
}

void SdlEventTranslator::gesture(const SDL_MultiGestureEvent& ev, std::vector<InputEvent>& out) {
    if (ev.dDist == 0) return;
    // dDist is a change of finger distance in fractions of the surface.
    const float diagonal =
        std::sqrt(float(drawableW_) * float(drawableW_) + float(drawableH_) * float(drawableH_));
    InputEvent e;
    e.type = InputEventType::Pinch;
    // Scaled by the diagonal to get pixels, the unit wheel() uses too: on a 1280x720 drawable the
    // diagonal is about 1469, so a dDist of 0.1 becomes about 147.
    e.amount = ev.dDist * diagonal;
    e.x = ev.x * float(drawableW_);
    e.y = ev.y * float(drawableH_);
    out.push_back(e);
}

void SdlEventTranslator::window(const SDL_WindowEvent& ev, std::vector<InputEvent>& out) {
    switch (ev.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            setPaused(true, out);
            return;
        case SDL_WINDOWEVENT_RESTORED:
            setPaused(false, out);
            return;
        // The event carries no size. SdlBackend::pollEvents() calls updateSizes() before
        // translating, so a reader of this event already finds the new size.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            InputEvent e;
            e.type = InputEventType::WindowResized;
            out.push_back(e);
            return;
        }
        default:
            return;
    }
}

void SdlEventTranslator::translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    InputEvent e;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return mouse(ev, out);
        case SDL_MOUSEWHEEL:
            return wheel(ev.wheel, out);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return finger(ev, out);
        case SDL_MULTIGESTURE:
            return gesture(ev.mgesture, out);
        case SDL_KEYDOWN:
            // Holding the key down gives one Back, not a stream of them.
            if (ev.key.repeat) return;
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                e.type = InputEventType::Back;
                out.push_back(e);
            }
            return;
        case SDL_WINDOWEVENT:
            return window(ev.window, out);
        // These share setPaused() with minimise and restore, so whichever signal comes first is
        // reported and its twin is dropped.
        case SDL_APP_WILLENTERBACKGROUND:
            return setPaused(true, out);
        case SDL_APP_DIDENTERFOREGROUND:
            return setPaused(false, out);
        case SDL_QUIT:
            e.type = InputEventType::Quit;
            out.push_back(e);
            return;
        default:
            return;
    }
}

}  // namespace engine::sdl
