/*
 * Moves the window's size and full-screen flag between the key-value store and the running window.
 * Loading falls back to the defaults, and the keeper loads before it saves so that values it does
 * not want to change survive the write.
 */
#include "app/WindowPlacement.h"

#include <tuple>
#include "engine/backend_sdl/SdlBackend.h"

#include "game/core/Keys.h"

namespace app {

namespace {

constexpr int kMaxSide = 16384;

}  // namespace

WindowPlacement loadWindowPlacement(platform::KeyValueStore& store) {
    WindowPlacement p;
    const int w = store.getInt(game::keys::window_width, p.width);
    const int h = store.getInt(game::keys::window_height, p.height);
    // Width and height are accepted only as a pair: a stored 1920 by 0 gives the default 1280 by
    // 720, not a mix.
    if (w >= engine::sdl::SdlBackend::kMinWidth && h >= engine::sdl::SdlBackend::kMinHeight &&
        w <= kMaxSide && h <= kMaxSide) {
        p.width = w;
        p.height = h;
    }
    p.fullscreen = store.getInt(game::keys::window_fullscreen, 0) == 1;
    return p;
}

void saveWindowPlacement(platform::KeyValueStore& store, const WindowPlacement& placement) {
    store.setInt(game::keys::window_width, placement.width);
    store.setInt(game::keys::window_height, placement.height);
    store.setInt(game::keys::window_fullscreen, placement.fullscreen ? 1 : 0);
}

void WindowKeeper::onEvents(engine::Engine&, std::span<const engine::InputEvent> events) {
    bool resized = false;
    for (const engine::InputEvent& e : events)
        resized |= e.type == engine::InputEventType::WindowResized;
    if (!resized) return;
    platform::KeyValueStore& store = platform::defaultStore();
    // Starting from the stored placement keeps the windowed size: after 1600 by 900, going full
    // screen writes 1600 by 900 again with the flag set.
    WindowPlacement p = loadWindowPlacement(store);
    p.fullscreen = window_.fullscreen();
    if (!p.fullscreen) std::tie(p.width, p.height) = window_.windowSize();
    saveWindowPlacement(store, p);
}

}  // namespace app
