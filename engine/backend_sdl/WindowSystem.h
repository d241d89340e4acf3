#pragma once
// The window system's own account of an SDL window. On an X server without a
// window manager nobody acts on a full-screen request: SDL then reports the
// screen's size while the window keeps its old one, and the game would lay
// out (and draw) for a size the window does not have.
#include <optional>
#include <utility>

struct SDL_Window;

namespace engine::sdl {

// The window's size as the X server has it, in pixels; nothing on other
// video drivers or when it cannot be read.
std::optional<std::pair<int, int>> windowSystemSize(SDL_Window* window);

// For a full-screen window: when the window system left it at another size
// than the full screen SDL reports, places it over its display at that size
// itself. True when it had to.
bool makeFullScreenReal(SDL_Window* window);

}  // namespace engine::sdl
