// SDL events to engine input events.
#include <gtest/gtest.h>

#include "engine/backend_sdl/SdlEvents.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;

// Zero-filling the event keeps unset fields defined. The default device 0 stands for a real mouse,
// while SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1 and are not
// pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL reports the wheel both as whole steps and as a precise float. Both are filled, so the result
// does not depend on which one the translator reads; a fractional y would be cut in the whole-step
// field.
SDL_Event wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = int(y);
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Feeds the events in order through one translator and gathers what it appends. An event may add
// nothing, so the output can be shorter than the input. The caller owns the translator, whose
// finger ids and pause state carry over from event to event.
std::vector<InputEvent> run(engine::sdl::SdlEventTranslator& t, std::vector<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (auto& e : events) t.translate(e, out);
    return out;
}

// Four events go in and two come out: the right button is dropped, and so is the press that SDL
// derived from a touch, which would otherwise count the same tap twice. The scale is 1280 / 640 =
// 2, so (100, 50) becomes (200, 100).
TEST(Events, MouseIsPointerZeroScaledToDrawablePixels) {
    engine::sdl::SdlEventTranslator t;
    t.setSizes(640, 360, 1280, 720);  // a 2x high-DPI screen
    auto out =
        run(t, {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), mouseButton(SDL_MOUSEBUTTONUP, 101, 51),
                mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
                mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, InputEventType::PointerDown);
    EXPECT_EQ(out[0].pointer, 0);
    EXPECT_FLOAT_EQ(out[0].x, 200);
    EXPECT_FLOAT_EQ(out[0].y, 100);
    EXPECT_EQ(out[1].type, InputEventType::PointerUp);
}

// Finger 77 takes pointer 1 and finger 12 takes pointer 2. Lifting 77 frees 1, which finger 5 then
// gets. Finger 999 moves without ever having gone down, so six events give five. Pointer 0 stays
// with the mouse.
TEST(Events, FingersArePointersFromOneAndIdsAreReused) {
    engine::sdl::SdlEventTranslator t;
    t.setSizes(1280, 720, 1280, 720);
    auto out =
        run(t, {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 12, 0.25f, 0.5f),
                finger(SDL_FINGERMOTION, 12, 0.3f, 0.5f), finger(SDL_FINGERUP, 77, 0.5f, 0.5f),
                finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 999, 0, 0)});
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].pointer, 1);
    EXPECT_FLOAT_EQ(out[0].x, 640);
    EXPECT_FLOAT_EQ(out[0].y, 360);
    EXPECT_EQ(out[1].pointer, 2);
    EXPECT_EQ(out[2].type, InputEventType::PointerMove);
    EXPECT_EQ(out[2].pointer, 2);
    EXPECT_EQ(out[3].type, InputEventType::PointerUp);
    EXPECT_EQ(out[3].pointer, 1);
    EXPECT_EQ(out[4].pointer, 1);  // the lifted finger's id goes to the next one
}

TEST(Events, KeysWheelAndWindowChanges) {
    // The amount is compared with the first output event only. Cases without a pinch expect 0
    // there, and cases with no output skip the check.
    struct Case {
        const char* name;
        std::vector<SDL_Event> in;
        std::vector<InputEventType> out;
        float amount;
    };
    // One wheel step is worth 40 pixels of pinch: two steps down give -80, and a flipped wheel
    // turns +1 into -40. Minimising and going to the background share one paused state, so the
    // second report of either kind adds no event.
    const std::vector<Case> cases = {
        {"escape", {key(SDLK_ESCAPE)}, {InputEventType::Back}, 0},
        {"android back", {key(SDLK_AC_BACK)}, {InputEventType::Back}, 0},
        {"held key repeats nothing", {key(SDLK_ESCAPE, 1)}, {}, 0},
        {"other key", {key(SDLK_a)}, {}, 0},
        {"wheel up zooms in", {wheel(1)}, {InputEventType::Pinch}, 40},
        {"wheel down two steps", {wheel(-2)}, {InputEventType::Pinch}, -80},
        {"flipped wheel", {wheel(1, SDL_MOUSEWHEEL_FLIPPED)}, {InputEventType::Pinch}, -40},
        {"minimise and restore",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
         {InputEventType::Paused, InputEventType::Resumed},
         0},
        {"background reported twice pauses once",
         {window(SDL_WINDOWEVENT_MINIMIZED), plain(SDL_APP_WILLENTERBACKGROUND),
          plain(SDL_APP_DIDENTERFOREGROUND), window(SDL_WINDOWEVENT_RESTORED)},
         {InputEventType::Paused, InputEventType::Resumed},
         0},
        {"restore without minimise", {window(SDL_WINDOWEVENT_RESTORED)}, {}, 0},
        {"resize", {window(SDL_WINDOWEVENT_SIZE_CHANGED)}, {InputEventType::WindowResized}, 0},
        {"close", {plain(SDL_QUIT)}, {InputEventType::Quit}, 0},
    };
    for (const Case& c : cases) {
        // A new translator for each case keeps a pause left by one row from changing the next.
        engine::sdl::SdlEventTranslator t;
        auto out = run(t, c.in);
        // The size check has to stop the test on a mismatch, because the loop below indexes the
        // expected list by the output's length.
        ASSERT_EQ(out.size(), c.out.size()) << c.name;
        for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].type, c.out[i]) << c.name;
        if (!out.empty()) {
            EXPECT_FLOAT_EQ(out[0].amount, c.amount) << c.name;
        }
    }
}

TEST(Events, TwoFingerGestureIsAPinchInPixels) {
    engine::sdl::SdlEventTranslator t;
    t.setSizes(300, 400, 300, 400);  // diagonal 500 px
    SDL_Event e{};
    e.type = SDL_MULTIGESTURE;
    // SDL gives the change in finger distance as a fraction of the screen. Taken of the diagonal,
    // 0.1 * 500 is the 50 pixels expected below.
    e.mgesture.dDist = 0.1f;
    auto out = run(t, {e});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::Pinch);
    EXPECT_NEAR(out[0].amount, 50, 0.01);
}

}  // namespace
