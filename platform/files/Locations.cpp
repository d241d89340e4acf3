/*
 * Asks SDL for two folders and copies each answer into a string, so that SDL's buffer is freed
 * here; a null answer becomes an empty string.
 */
#include "platform/files/Locations.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace platform {

std::string systemStorageFolder() {
    char* path = SDL_GetPrefPath("hiddenobjects", "hiddenobjects");
    if (!path) {
        log(std::string("cannot find the private storage folder: ") + SDL_GetError());
        return {};
    }
    std::string result(path);
    SDL_free(path);
    return result;
}

std::string executableFolder() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    std::string result(path);
    SDL_free(path);
    return result;
}

}  // namespace platform
