/*
 * Loads sounds as SDL2_mixer chunks and plays them on mixer channels, falling back to SDL's dummy
 * driver when no device opens. A clip id leads to a decoded chunk; play() starts it on a free
 * channel and hands out a fresh voice id. Voices and channels are recorded in two tables that must
 * agree, and the calls that act on one voice go through channelOf(), so an id whose channel has
 * passed to a newer voice does nothing. Pausing everything and pausing one voice are tracked
 * apart, so one does not undo the other.
 */
#include "engine/backend_sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace engine::sdl {

namespace {

constexpr int kStartChannels = 32;

// 0.5 becomes 64 of the mixer's 128 steps; values outside 0 to 1 are clamped first.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
    ok_ = open();
}

bool SdlAudio::open() {
    auto tryOpen = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // Undo the init, so the next attempt starts the subsystem again with whatever driver
            // is set by then.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    const char* forced = SDL_getenv("SDL_AUDIODRIVER");
    silent_ = forced && std::string(forced) == "dummy";
    if (!tryOpen()) {
        std::string why = Mix_GetError();
        if (silent_) {
            platform::log("audio: cannot open even the silent device: " + why);
            return false;
        }
        platform::log("audio: no audio device (" + why + "), playing silently");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        silent_ = true;
        if (!tryOpen()) {
            platform::log(std::string("audio: cannot open the silent device: ") + Mix_GetError());
            return false;
        }
    }
    // The opened device may differ from the request and clips are converted to its format, so
    // clipSeconds() needs the real values.
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerSample_ = std::max(1, int(SDL_AUDIO_BITSIZE(format)) / 8);
    Mix_Init(MIX_INIT_OGG);
    channelVoice_.assign(std::size_t(Mix_AllocateChannels(kStartChannels)), 0);
    return true;
}

SdlAudio::~SdlAudio() {
    if (!ok_) return;
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::loadClip(std::span<const std::uint8_t> bytes) {
    if (!ok_ || bytes.empty()) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return 0;
    // The 1 hands rw over to the mixer, which closes it even when loading fails.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);  // decodes all of it: the bytes may go
    if (!chunk) {
        platform::log(std::string("audio: not a sound: ") + Mix_GetError());
        return 0;
    }
    ClipId id = nextClip_++;
    clips_[id] = chunk;
    return id;
}

void SdlAudio::freeClip(ClipId clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    // Voices of this clip keep their table entries; with their channels halted, isPlaying()
    // answers false for them.
    for (int ch = 0; ch < int(channelVoice_.size()); ++ch)
        if (Mix_GetChunk(ch) == it->second && Mix_Playing(ch)) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    clips_.erase(it);
}

double SdlAudio::clipSeconds(ClipId clip) const {
    auto it = clips_.find(clip);
    if (it == clips_.end() || frequency_ <= 0 || channels_ <= 0) return 0;
    // Bytes divided by bytes per second: at 44100 Hz, 2 channels and 2 bytes a sample, 176400
    // bytes last 1 second.
    return double(it->second->alen) / (double(frequency_) * channels_ * bytesPerSample_);
}

int SdlAudio::channelOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    int ch = it->second;
    // If voice 5 ended on channel 3 and voice 9 started there, channelVoice_[3] is 9, so voice 5
    // gets -1 and cannot disturb the newer sound.
    if (ch < 0 || ch >= int(channelVoice_.size()) || channelVoice_[ch] != voice) return -1;
    return ch;
}

VoiceId SdlAudio::play(ClipId clip, float volume, bool loop) {
    auto it = clips_.find(clip);
    if (!ok_ || it == clips_.end()) return 0;
    int ch = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (ch < 0) {
        // Every channel busy: add more rather than cut a sound short.
        int more = int(channelVoice_.size()) * 2;
        // 32 channels become 64; the new slots hold 0, which stands for no voice.
        channelVoice_.resize(std::size_t(Mix_AllocateChannels(more)), 0);
        ch = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
        if (ch < 0) {
            platform::log(std::string("audio: cannot play: ") + Mix_GetError());
            return 0;
        }
    }
    Mix_Volume(ch, mixVolume(volume));
    // A sound started during pauseAll() waits on its channel until pauseAll(false).
    if (allPaused_) Mix_Pause(ch);
    // Drop voices whose channels went to newer ones, so the table stays small.
    if (voices_.size() > channelVoice_.size() * 4) {
        // With 32 channels this runs once more than 128 voices are listed.
        for (auto v = voices_.begin(); v != voices_.end();) {
            if (channelOf(v->first) < 0) {
                pausedOnOwn_.erase(v->first);
                v = voices_.erase(v);
            } else {
                ++v;
            }
        }
    }
    VoiceId id = nextVoice_++;
    // 0 tells callers that play() failed, so the counter skips it when it wraps.
    if (nextVoice_ == 0) nextVoice_ = 1;
    channelVoice_[ch] = id;
    voices_[id] = ch;
    return id;
}

void SdlAudio::setVolume(VoiceId voice, float volume) {
    int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudio::pause(VoiceId voice) {
    int ch = channelOf(voice);
    if (ch < 0 || !Mix_Playing(ch)) return;
    pausedOnOwn_.insert(voice);
    Mix_Pause(ch);
}

void SdlAudio::resume(VoiceId voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    pausedOnOwn_.erase(voice);
    // Under pauseAll() only the voice's own mark goes; pauseAll(false) then restarts the channel.
    if (!allPaused_) Mix_Resume(ch);
}

void SdlAudio::pauseAll(bool paused) {
    if (paused == allPaused_) return;
    allPaused_ = paused;
    if (!ok_) return;
    for (int ch = 0; ch < int(channelVoice_.size()); ++ch) {
        // Mix_Playing is true for paused channels too, so this skips just the idle ones.
        if (!Mix_Playing(ch)) continue;
        if (paused) {
            Mix_Pause(ch);
        } else if (!pausedOnOwn_.count(channelVoice_[ch])) {
            Mix_Resume(ch);
        }
    }
}

void SdlAudio::stop(VoiceId voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[ch] = 0;
    voices_.erase(voice);
    pausedOnOwn_.erase(voice);
}

bool SdlAudio::isPlaying(VoiceId voice) const {
    int ch = channelOf(voice);
    if (ch < 0 || !Mix_Playing(ch)) return false;
    if (pausedOnOwn_.count(voice)) return false;
    // During pauseAll() a voice that was not paused on its own still counts as playing.
    return allPaused_ || !Mix_Paused(ch);
}

}  // namespace engine::sdl
