#include "platform/image/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "platform/log/Log.h"

namespace platform {

namespace {

void initImageLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Decoding needs no SDL subsystem; loading the codecs up front keeps the
        // first decode from paying for it.
        SDL_Init(0);
        IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    });
}

}  // namespace

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        log("image: no bytes to decode");
        return std::nullopt;
    }
    initImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        log(std::string("image: cannot read the bytes: ") + SDL_GetError());
        return std::nullopt;
    }
    // Only the two formats the game ships; anything else is refused even if the
    // image library could read it.
    SDL_Surface* loaded = nullptr;
    if (IMG_isPNG(rw))
        loaded = IMG_LoadPNG_RW(rw);
    else if (IMG_isJPG(rw))
        loaded = IMG_LoadJPG_RW(rw);
    else {
        SDL_RWclose(rw);
        log("image: not a PNG or JPEG picture");
        return std::nullopt;
    }
    SDL_RWclose(rw);
    if (!loaded) {
        log(std::string("image: cannot decode: ") + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log(std::string("image: cannot convert to RGBA: ") + SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t rowBytes = std::size_t(rgba->w) * 4;
    image.rgba.resize(rowBytes * rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[rowBytes * y], src + std::size_t(rgba->pitch) * y, rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (image.empty()) {
        log("image: the picture has no pixels");
        return std::nullopt;
    }
    return image;
}

bool savePng(const Image& image, const std::string& path) {
    if (image.empty() || image.rgba.size() < std::size_t(image.width) * image.height * 4) {
        log("image: nothing to save to " + path);
        return false;
    }
    initImageLibrary();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log(std::string("image: cannot wrap the pixels: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        log("image: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
