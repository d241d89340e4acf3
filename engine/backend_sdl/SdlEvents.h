#pragma once
// Turns SDL events into the engine's input events: the left mouse button is
// pointer 0, touch fingers are pointers 1 and up; Escape and the Android back
// key are Back; the wheel and two-finger gestures are Pinch; minimising and
// backgrounding pause, restoring resumes.
#include <SDL.h>

#include <map>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine::sdl {

class SdlEventTranslator {
  public:
    // Window size in screen points and drawable size in pixels; mouse positions
    // are scaled from the first to the second (high-DPI screens differ).
    void setSizes(int windowW, int windowH, int drawableW, int drawableH);

    // Appends what the event means to out (often nothing).
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);

    static constexpr float kPixelsPerWheelStep = 40;

  private:
    int fingerPointer(SDL_FingerID finger, bool create);
    void setPaused(bool paused, std::vector<InputEvent>& out);
    // One kind of event each, called by translate.
    void mouse(const SDL_Event& ev, std::vector<InputEvent>& out);
    void wheel(const SDL_MouseWheelEvent& ev, std::vector<InputEvent>& out);
    void finger(const SDL_Event& ev, std::vector<InputEvent>& out);
    void gesture(const SDL_MultiGestureEvent& ev, std::vector<InputEvent>& out);
    void window(const SDL_WindowEvent& ev, std::vector<InputEvent>& out);

    float scaleX_ = 1, scaleY_ = 1;
    int drawableW_ = 1, drawableH_ = 1;
    bool mouseDown_ = false;
    bool paused_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::sdl
