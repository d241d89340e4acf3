#pragma once
// The desktop window as a player setting: its size and whether it is in full
// screen are kept in the key-value store, read when the game opens its window
// and written whenever the player resizes it or toggles full screen.
#include "engine/core/Engine.h"
#include "platform/store/Store.h"

namespace engine::sdl {
class SdlBackend;
}

namespace app {

struct WindowPlacement {
    int width = 1280, height = 720;  // screen points, while not in full screen
    bool fullscreen = false;
};

// The stored placement; the default for absent keys, and for a stored size
// too small to play in or larger than any screen.
WindowPlacement loadWindowPlacement(platform::KeyValueStore& store);
void saveWindowPlacement(platform::KeyValueStore& store, const WindowPlacement& placement);

// Writes the window's placement to the store after each resize or full-screen
// change (the size only while windowed, so leaving full screen restores it).
class WindowKeeper : public engine::FrameSystem {
  public:
    explicit WindowKeeper(engine::sdl::SdlBackend& window) : window_(window) {}
    void onEvents(engine::Engine& engine, std::span<const engine::InputEvent> events) override;

  private:
    engine::sdl::SdlBackend& window_;
};

}  // namespace app
