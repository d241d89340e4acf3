/*
 * Finds the mixer's functions at run time and shares one table of them. mixer() runs loadMixerApi
 * once and remembers the outcome, a failure included, so a failed load is not tried again. Callers
 * get null instead of a table that may be only partly filled.
 */
#include "engine/backend_sdl/MixerApi.h"

#include <SDL.h>

#include <mutex>
#include <string>

#include "platform/log/Log.h"

namespace engine::sdl {
namespace {

// The soname the development package links against.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

}  // namespace

bool loadMixerApi(MixerApi& api, const char* file) {
    void* library = SDL_LoadObject(file);  // never unloaded
    if (!library) {
        platform::log(std::string("audio: cannot load the mixer library: ") + SDL_GetError());
        return false;
    }
// NOLINTBEGIN(bugprone-macro-parentheses): `fn` is a member name
#define HO_MIX_LOAD(fn)                                                                 \
    api.fn = reinterpret_cast<decltype(api.fn)>(SDL_LoadFunction(library, "Mix_" #fn)); \
    if (!api.fn) {                                                                      \
        platform::log(std::string("audio: the mixer library has no Mix_") + #fn);       \
        return false;                                                                   \
    }
    // Expands to one lookup per listed function; the first one missing returns false, with the
    // earlier entries already set.
    HO_MIX_FUNCTIONS(HO_MIX_LOAD)
#undef HO_MIX_LOAD
    // NOLINTEND(bugprone-macro-parentheses)
    return true;
}

const MixerApi* mixer() {
    static MixerApi api;
    static bool loaded = false;
    static std::once_flag once;
    // Other threads calling meanwhile wait here, so loaded is settled before it is read below.
    std::call_once(once, [] { loaded = loadMixerApi(api, kMixerLibrary); });
    return loaded ? &api : nullptr;
}

}  // namespace engine::sdl
