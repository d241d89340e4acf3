#pragma once
// The window the GPU benchmarks draw into: 1280x720, no vsync, no sound, on
// SDL's offscreen (EGL) driver unless SDL_VIDEODRIVER names another (x11 under
// Xvfb gives the same renderer). Null when no window can be opened.
#include <cstdlib>
#include <memory>

#include "engine/backend_sdl/SdlBackend.h"

namespace bench {

inline engine::sdl::SdlBackend* benchWindow() {
    static std::unique_ptr<engine::sdl::SdlBackend> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::sdl::WindowOptions options;
        options.vsync = false;
        options.audio = false;
        options.resizable = false;
        return engine::sdl::SdlBackend::create(options);
    }();
    return window.get();
}

}  // namespace bench
