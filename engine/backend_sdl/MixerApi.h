#pragma once
// The SDL2_mixer functions the audio backend uses, fetched from the library
// when the sound device is first opened (SdlAudio::openDevice, on its own
// thread once the first frame is out) rather than linked: the mixer brings
// about twenty libraries of its own (MIDI synthesis, trackers, codecs) that
// would otherwise load with the game, before its first frame.
#include <SDL_mixer.h>

namespace engine::sdl {

struct MixerApi {
#define HO_MIX_FUNCTIONS(X) \
    X(AllocateChannels)     \
    X(CloseAudio)           \
    X(FreeChunk)            \
    X(FreeMusic)            \
    X(GetChunk)             \
    X(HaltChannel)          \
    X(HaltMusic)            \
    X(Init)                 \
    X(LoadMUS_RW)           \
    X(LoadWAV_RW)           \
    X(OpenAudio)            \
    X(Pause)                \
    X(PauseMusic)           \
    X(Paused)               \
    X(PausedMusic)          \
    X(PlayChannelTimed)     \
    X(PlayMusic)            \
    X(Playing)              \
    X(PlayingMusic)         \
    X(QuerySpec)            \
    X(Quit)                 \
    X(Resume)               \
    X(ResumeMusic)          \
    X(Volume)               \
    X(VolumeMusic)
// NOLINTNEXTLINE(bugprone-macro-parentheses): `fn` is a member name
#define HO_MIX_MEMBER(fn) decltype(&::Mix_##fn) fn = nullptr;
    HO_MIX_FUNCTIONS(HO_MIX_MEMBER)
#undef HO_MIX_MEMBER
};

// The mixer's functions, loaded on the first call (from any thread, once);
// null, said in one log line, when the library or one of them is missing.
const MixerApi* mixer();
// Fills `api` from the library of that file name; false, said in one log
// line, when it or one of the functions is missing. mixer() uses the soname
// the development package links against.
bool loadMixerApi(MixerApi& api, const char* library);

}  // namespace engine::sdl
