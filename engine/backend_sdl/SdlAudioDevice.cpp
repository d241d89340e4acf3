/*
 * Brings up SDL's audio and the mixer, in the constructor or on a worker thread, and takes them
 * down in the destructor. Both ways run the same open(); the owning thread turns its result into
 * state_, through takeOpened() when polling or settle() when it has to wait. Open and Failed are
 * final, so one object opens its device at most once.
 */
#include "engine/backend_sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/backend_sdl/MixerApi.h"
#include "platform/log/Log.h"

namespace engine::sdl {

namespace {

constexpr int kStartChannels = 32;

// Every call but the device's opening runs once the device is open, so the
// mixer's functions are loaded by then.
const MixerApi& mix() {
    return *mixer();
}

bool openMixer() {
    return mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(bool openNow) {
    if (openNow) state_ = open() ? State::Open : State::Failed;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Must come first: the worker uses this object, and destroying a std::thread that is still
    // joinable ends the program.
    settle();
    if (state_ != State::Open) return;
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::openInBackground() {
    if (state_ != State::Closed) return;
    state_ = State::Opening;
    opener_ = std::thread([this] {
        openerResult_ = open();
        openerDone_.store(true, std::memory_order_release);
    });
}

bool SdlAudioDevice::takeOpened() {
    // The acquire pairs with the opener's release: once the flag reads true, the result and the
    // format fields it wrote are visible here.
    if (state_ != State::Opening || !openerDone_.load(std::memory_order_acquire)) return false;
    opener_.join();
    state_ = openerResult_ ? State::Open : State::Failed;
    return true;
}

void SdlAudioDevice::settle() {
    if (!opener_.joinable()) return;
    opener_.join();
    if (state_ == State::Opening) state_ = openerResult_ ? State::Open : State::Failed;
}

bool SdlAudioDevice::open() {
    if (!mixer()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::log(std::string("audio: cannot start audio: ") + SDL_GetError());
        return false;
    }
    const char* forced = SDL_getenv("SDL_AUDIODRIVER");
    silent_ = forced && std::string(forced) == "dummy";
    if (!openMixer()) {
        std::string why = Mix_GetError();
        if (silent_) {
            platform::log("audio: cannot open even the silent device: " + why);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        platform::log("audio: no audio device (" + why + "), playing silently");
        // The dummy driver by name: changing the environment here could race
        // with the main thread reading it.
        SDL_AudioQuit();
        // SDL_AudioQuit and SDL_AudioInit swap the driver without touching the subsystem's count,
        // so a single SDL_QuitSubSystem still balances the SDL_InitSubSystem above.
        if (SDL_AudioInit("dummy") != 0 || !openMixer()) {
            platform::log(std::string("audio: cannot open the silent device: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        silent_ = true;
    }
    Uint16 format = 0;
    mix().QuerySpec(&frequency_, &format, &channels_);
    // 16-bit samples give 16 / 8 = 2 bytes; at 44100 Hz in stereo, bytesPerSecond() is then
    // 176400.
    bytesPerSample_ = std::max(1, int(SDL_AUDIO_BITSIZE(format)) / 8);
    mix().Init(MIX_INIT_OGG);
    mixerChannels_ = mix().AllocateChannels(kStartChannels);
    return true;
}

}  // namespace engine::sdl
