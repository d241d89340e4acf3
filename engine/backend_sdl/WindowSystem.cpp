/*
 * Asks the X server for a window's actual size and, where that differs from the size SDL reports,
 * moves and resizes the window directly. Both public calls first get the X display and window id
 * from SDL. On another video driver, or built without X11, they return nothing and false.
 */
#include "engine/backend_sdl/WindowSystem.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace engine::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<X11Window> x11Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version to know the struct layout the caller was built with, so it must be
    // set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace

std::optional<std::pair<int, int>> windowSystemSize(SDL_Window* window) {
    const std::optional<X11Window> x = x11Of(window);
    if (!x) return std::nullopt;
    XSync(x->display, False);  // what was asked of the server so far has happened
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x->display, x->window, &attributes)) return std::nullopt;
    return std::pair{attributes.width, attributes.height};
}

bool makeFullScreenReal(SDL_Window* window) {
    const std::optional<X11Window> x = x11Of(window);
    const auto real = windowSystemSize(window);
    if (!x || !real) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0 || *real == std::pair{w, h}) return false;
    // Only the position comes from the display bounds; the size stays SDL's, and the origin stays
    // 0, 0 if the lookup fails.
    SDL_Rect bounds{0, 0, w, h};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds);
    XMoveResizeWindow(x->display, x->window, bounds.x, bounds.y, unsigned(w), unsigned(h));
    XSync(x->display, False);
    return true;
}

#else

std::optional<std::pair<int, int>> windowSystemSize(SDL_Window*) {
    return std::nullopt;
}

bool makeFullScreenReal(SDL_Window*) {
    return false;
}

#endif

}  // namespace engine::sdl
