#pragma once
// The window the GPU benchmarks draw into: 1280x720, no vsync, no sound, on
// SDL's offscreen (EGL) driver unless SDL_VIDEODRIVER names another (x11 under
// Xvfb gives the same renderer). Null when no window can be opened. Every
// frame is drawn whole, even one that changes nothing: these benchmarks
// measure what a frame's drawing costs.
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
        auto backend = engine::sdl::SdlBackend::create(options);
        if (backend) backend->gl().setPartialRedraw(false);
        return backend;
    }();
    return window.get();
}

}  // namespace bench
