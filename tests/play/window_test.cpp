// The desktop window on the private X server: canvases follow a resize live,
// F11 and Alt+Enter toggle full screen, and the placement is kept in the store
// for the next start.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/EngineSetup.h"
#include "app/WindowPlacement.h"
#include "engine/backend_sdl/SdlBackend.h"
#include "engine/backend_sdl/WindowSystem.h"
#include "engine/ui/Layout.h"
#include "game/core/Keys.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"

namespace {

// Drives a real SDL window through an engine with one scaled canvas, and reads the outcome in
// three places: the size the backend reports, the rectangle of an object stretched over the
// canvas, and the keys of an in-memory store. Key presses go into SDL's own event queue, and the
// tests then run frame after frame until the expected state shows, since neither a key nor a
// resize is expected to act at once. The last test needs no window: it feeds stored sizes straight
// to the placement loader.
void pressKey(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

struct WindowWorld {
    WindowWorld() {
        engine::sdl::WindowOptions options;
        options.width = 1024;
        options.height = 576;
        options.vsync = false;
        options.audio = false;
        window = engine::sdl::SdlBackend::create(options);
        // Without a window the engine and the backdrop stay null, so a test has to assert the
        // window before it calls until(), which uses the engine unchecked.
        if (!window) return;
        engine = std::make_unique<engine::Engine>(*window);
        app::installEngineSystems(*engine);
        engine->addSystem(std::make_unique<app::WindowKeeper>(*window));
        engine::Object* canvas = engine->createObject("Canvas");
        canvas->transform().rect();
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
        backdrop = canvas->addChild("backdrop");
        // Stretched over its parent, the backdrop has the canvas's own size, so its world
        // rectangle tells whether the layout followed a resize.
        engine::stretchToParent(*backdrop);
        engine->loop().runFrame();
    }
    ~WindowWorld() {
        // The engine was built on a reference to the window, so it has to go first.
        engine.reset();
        window.reset();
    }
    // Runs frames until the condition holds (at most about two seconds).
    bool until(const std::function<bool()>& condition) {
        // The condition is tested after a frame, so at least one frame runs even if it already
        // holds. The sleep leaves the X server time to answer between frames.
        for (int i = 0; i < 200; ++i) {
            engine->loop().runFrame();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Declared before the window and the engine: the store and its scope exist before the
    // constructor body runs and outlive both.
    platform::MemoryStore store;
    platform::ServiceScope services{{.store = &store}};
    std::unique_ptr<engine::sdl::SdlBackend> window;
    std::unique_ptr<engine::Engine> engine;
    engine::Object* backdrop = nullptr;
};

TEST(Window, CanvasesFollowAResizeAndThePlacementIsKept) {
    WindowWorld w;
    ASSERT_TRUE(w.window) << "no window";
    SDL_SetWindowSize(w.window->window(), 900, 600);
    ASSERT_TRUE(w.until([&] { return w.window->screenWidth() == 900; }));
    engine::RectF r = engine::worldRect(*w.backdrop);
    // World rectangles are in screen pixels, not in the canvas's 1280 x 720 reference units.
    EXPECT_FLOAT_EQ(r.w, 900);
    EXPECT_FLOAT_EQ(r.h, 600);
    EXPECT_EQ(w.store.getInt(game::keys::window_width, 0), 900);
    EXPECT_EQ(w.store.getInt(game::keys::window_height, 0), 600);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(w.store.getInt(game::keys::window_fullscreen, -1), 0);

    // The same values read back the way the next start would read them.
    const app::WindowPlacement p = app::loadWindowPlacement(w.store);
    EXPECT_EQ(p.width, 900);
    EXPECT_EQ(p.height, 600);
    EXPECT_FALSE(p.fullscreen);
}

TEST(Window, F11AndAltEnterToggleFullScreenAndTheWindowedSizeStays) {
    WindowWorld w;
    ASSERT_TRUE(w.window) << "no window";
    SDL_SetWindowSize(w.window->window(), 900, 600);
    ASSERT_TRUE(w.until([&] { return w.window->screenWidth() == 900; }));

    pressKey(SDLK_F11, KMOD_NONE);
    ASSERT_TRUE(w.until([&] {
        return w.window->fullscreen() && w.store.getInt(game::keys::window_fullscreen, 0) == 1;
    }));
    // The window really covers the screen, and the game lays out for the
    // size it has: here no window manager acts on the request.
    SDL_Rect screen{};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w.window->window()), &screen);
    const auto real = engine::sdl::windowSystemSize(w.window->window());
    // The size is optional, so it is asserted before it is dereferenced below.
    ASSERT_TRUE(real);
    EXPECT_EQ(*real, (std::pair{screen.w, screen.h}));
    EXPECT_TRUE(w.until([&] { return w.window->screenWidth() == screen.w; }));
    EXPECT_EQ(w.window->screenHeight(), screen.h);
    EXPECT_FLOAT_EQ(engine::worldRect(*w.backdrop).w, float(screen.w));
    // The full screen's size is not taken for the window's.
    EXPECT_EQ(w.store.getInt(game::keys::window_width, 0), 900);
    EXPECT_EQ(w.store.getInt(game::keys::window_height, 0), 600);

    pressKey(SDLK_RETURN, KMOD_LALT);
    ASSERT_TRUE(w.until([&] {
        // Here the default is 1, so a missing key cannot pass for a stored windowed state.
        return !w.window->fullscreen() && w.store.getInt(game::keys::window_fullscreen, 1) == 0;
    }));
    EXPECT_TRUE(w.until([&] { return w.window->screenWidth() == 900; }))
        << w.window->screenWidth() << "x" << w.window->screenHeight();
    // An empty optional is unequal to any pair, so an unknown size fails here without a
    // dereference.
    EXPECT_EQ(engine::sdl::windowSystemSize(w.window->window()), (std::pair{900, 600}));
}

TEST(Window, StoredPlacementsTooSmallOrTooLargeFallBackToTheDefault) {
    struct Case {
        int width, height;
        int expectWidth, expectHeight;
    };
    // One bad dimension discards both: 200 x 900 gives 1280 x 720, not 1280 x 900. 640 x 360 is
    // still accepted as it is.
    const Case cases[] = {
        {1600, 900, 1600, 900},   {200, 900, 1280, 720}, {1600, 100, 1280, 720},
        {100000, 900, 1280, 720}, {640, 360, 640, 360},
    };
    for (const Case& c : cases) {
        platform::MemoryStore store;
        store.setInt(game::keys::window_width, c.width);
        store.setInt(game::keys::window_height, c.height);
        const app::WindowPlacement p = app::loadWindowPlacement(store);
        EXPECT_EQ(p.width, c.expectWidth) << c.width << "x" << c.height;
        EXPECT_EQ(p.height, c.expectHeight) << c.width << "x" << c.height;
    }
    platform::MemoryStore empty;
    EXPECT_EQ(app::loadWindowPlacement(empty).width, 1280);
    EXPECT_FALSE(app::loadWindowPlacement(empty).fullscreen);
}

}  // namespace
