#include "engine/backend_sdl/GlApi.h"

#include <SDL.h>

#include <string>

#include "platform/log/Log.h"

namespace engine::sdl {

bool GlApi::load() {
// `type` is a function pointer type and `fn` a member name: neither can stand
// in parentheses here.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define HO_GL_LOAD(type, fn)                                                        \
    fn = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #fn));                   \
    if (!fn) {                                                                      \
        platform::log(std::string("render: OpenGL entry point missing: gl") + #fn); \
        return false;                                                               \
    }
    HO_GL_FUNCTIONS(HO_GL_LOAD)
#undef HO_GL_LOAD
    // NOLINTEND(bugprone-macro-parentheses)
    return true;
}

}  // namespace engine::sdl
