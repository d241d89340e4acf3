/*
 * Plays decoded clips on mixer channels and one streamed clip at a time as music, and accepts both
 * before the device is open. Until then clips keep their file bytes and plays queue in waiting_;
 * update must be called for finishOpening to decode the clips and start the queue under the ids
 * already handed out. After that start enters each voice in voices_, and channelOf checks the
 * entry against the channel's present owner. pausedOnOwn_ holds voices paused singly, so that
 * lifting a pause of everything leaves them paused.
 */
#include "engine/backend_sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundFormat.h"
#include "engine/backend_sdl/MixerApi.h"
#include "platform/log/Log.h"

namespace engine::sdl {

namespace {

// Every call but the device's opening runs once the device is open, so the
// mixer's functions are loaded by then.
const MixerApi& mix() {
    // mixer() is null when the library did not load, so callers first make sure that the device is
    // open or that a voice has a channel.
    return *mixer();
}

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64 and 1.7 gives 128. The clamp also keeps out
// negative values, which the mixer takes as a query that changes nothing.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(Open when) : device_(when == Open::Now) {
    if (device_.ok()) channelVoice_.assign(std::size_t(device_.mixerChannels()), 0);
}

void SdlAudio::update(double) {
    if (device_.takeOpened()) finishOpening();
}

void SdlAudio::finishOpening() {
    if (!device_.ok()) {
        // The clips stay in the table without their bytes, so clipSeconds still answers for them.
        for (auto& [id, clip] : clips_) clip.bytes = {};
        waiting_.clear();
        return;
    }
    channelVoice_.assign(std::size_t(device_.mixerChannels()), 0);
    // All clips come before any voice: start gives 0 for a clip that has neither chunk nor music.
    for (auto& [id, clip] : clips_) realise(clip);
    // The queue is emptied before the loop because pause looks there first: a voice still in it
    // would only be marked, and its channel would play on.
    std::vector<Waiting> waiting = std::move(waiting_);
    waiting_.clear();
    for (const Waiting& w : waiting) {
        const bool pausedOnOwn = pausedOnOwn_.count(w.voice) != 0;
        if (start(w.clip, w.volume, w.loop, w.voice) == 0) {
            pausedOnOwn_.erase(w.voice);
            continue;
        }
        // The mark made while the voice waited is taken off and left to pause, which sets it again
        // only if the mixer is really playing the voice.
        if (pausedOnOwn) {
            pausedOnOwn_.erase(w.voice);
            pause(w.voice);
        }
    }
}

SdlAudio::~SdlAudio() {
    // The device closes after this, as its member goes.
    device_.settle();
    if (!device_.ok()) return;
    mix().HaltMusic();
    mix().HaltChannel(-1);
    for (auto& [id, clip] : clips_) releaseClip(clip);
}

// Turns a clip's stored bytes into a chunk or music. A clip already turned gives true, and one
// with no bytes left gives false.
bool SdlAudio::realise(Clip& clip) {
    if (clip.chunk || clip.music || clip.bytes.empty()) return clip.chunk || clip.music;
    // The stream points into clip.bytes without copying them. The 1 passed to the loaders below
    // makes them close it, even when they fail.
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
    if (!rw) return false;
    if (clip.streamed) {
        // The music reads from the clip's bytes while it plays: they stay.
        clip.music = mix().LoadMUS_RW(rw, 1);
    } else {
        clip.chunk = mix().LoadWAV_RW(rw, 1);  // decodes all of it: the bytes may go
        clip.bytes = {};
        // The chunk has been converted to the device's format, so its size gives the exact length:
        // 352800 bytes at 176400 a second are 2 seconds.
        if (clip.chunk && device_.bytesPerSecond() > 0)
            clip.seconds = double(clip.chunk->alen) / device_.bytesPerSecond();
    }
    if (!clip.chunk && !clip.music) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the loaded table.
        platform::log(std::string("audio: not a sound: ") + Mix_GetError());
        clip.bytes = {};
        return false;
    }
    return true;
}

void SdlAudio::releaseClip(Clip& clip) {
    if (clip.music) {
        // Clearing musicVoice_ is enough to retire the voice: its entry in voices_ stays, but
        // channelOf then gives -1 for it.
        if (musicPlaying_ == clip.music) {
            mix().HaltMusic();
            musicPlaying_ = nullptr;
            musicVoice_ = 0;
        }
        mix().FreeMusic(clip.music);  // before its bytes go
        clip.music = nullptr;
    }
    if (clip.chunk) {
        // Both tests are needed, as a channel goes on reporting its last chunk after the sound has
        // ended.
        for (int ch = 0; ch < int(channelVoice_.size()); ++ch)
            if (mix().GetChunk(ch) == clip.chunk && mix().Playing(ch)) mix().HaltChannel(ch);
        mix().FreeChunk(clip.chunk);
        clip.chunk = nullptr;
    }
    clip.bytes = {};
}

ClipId SdlAudio::loadClip(std::span<const std::uint8_t> bytes) {
    if (device_.state() == SdlAudioDevice::State::Failed || bytes.empty()) return 0;
    Clip clip;
    // soundSeconds is negative for data it does not recognise; such a clip counts as 0 seconds
    // until a decode gives the length.
    clip.seconds = std::max(0.0, soundSeconds(bytes));
    if (device_.pending()) {
        // Kept until the device opens; what is not even a sound file is
        // refused now, as a decode would refuse it.
        if (soundSeconds(bytes) < 0) return 0;
        // Copied because the span's bytes belong to the caller and the decoding happens later, in
        // finishOpening.
        clip.bytes.assign(bytes.begin(), bytes.end());
        const ClipId id = nextClip_++;
        clips_.emplace(id, std::move(clip));
        return id;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return 0;
    clip.chunk = mix().LoadWAV_RW(rw, 1);  // decodes all of it: the bytes may go
    if (!clip.chunk) {
        platform::log(std::string("audio: not a sound: ") + Mix_GetError());
        return 0;
    }
    clip.seconds = double(clip.chunk->alen) / device_.bytesPerSecond();
    const ClipId id = nextClip_++;
    clips_.emplace(id, std::move(clip));
    return id;
}

ClipId SdlAudio::loadStreamed(std::vector<std::uint8_t> bytes) {
    if (device_.state() == SdlAudioDevice::State::Failed || bytes.empty()) return 0;
    const double seconds = soundSeconds(bytes);
    // Only while the device is pending does soundSeconds decide; once it is open, the mixer itself
    // accepts or refuses the bytes.
    if (device_.pending() && seconds < 0) return 0;
    const ClipId id = nextClip_++;
    // The clip enters the table before it is realised, because its music will read from the bytes
    // stored there; a failure takes it out again.
    Clip& clip = clips_[id];
    clip.streamed = true;
    clip.seconds = std::max(0.0, seconds);
    clip.bytes = std::move(bytes);
    if (!device_.pending() && !realise(clip)) {
        clips_.erase(id);
        return 0;
    }
    return id;
}

void SdlAudio::freeClip(ClipId clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    // Queued plays go with their clip. play looks queued clips up with clips_[], which would
    // create an empty clip for an id left behind.
    std::erase_if(waiting_, [&](const Waiting& w) {
        if (w.clip != clip) return false;
        pausedOnOwn_.erase(w.voice);
        return true;
    });
    releaseClip(it->second);
    clips_.erase(it);
}

double SdlAudio::clipSeconds(ClipId clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0 : it->second.seconds;
}

SdlAudio::Waiting* SdlAudio::waitingVoice(VoiceId voice) {
    for (Waiting& w : waiting_)
        if (w.voice == voice) return &w;
    return nullptr;
}

const SdlAudio::Waiting* SdlAudio::waitingVoice(VoiceId voice) const {
    for (const Waiting& w : waiting_)
        if (w.voice == voice) return &w;
    return nullptr;
}

// Gives -1 when the voice no longer owns its channel. If voice 5 ended on channel 2 and voice 9
// then started there, voices_ still says 2 for voice 5, but channelVoice_[2] is 9. A voice that
// ended on a channel not yet reused still gets its number, so callers also ask the mixer whether
// it is playing.
int SdlAudio::channelOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    int ch = it->second;
    if (ch == kMusicChannel) return musicVoice_ == voice ? kMusicChannel : -1;
    if (ch < 0 || ch >= int(channelVoice_.size()) || channelVoice_[ch] != voice) return -1;
    return ch;
}

VoiceId SdlAudio::nextVoiceId() {
    VoiceId id = nextVoice_++;
    // 0 means no voice, so the counter skips it when it comes round.
    if (nextVoice_ == 0) nextVoice_ = 1;
    return id;
}

VoiceId SdlAudio::play(ClipId clip, float volume, bool loop) {
    auto it = clips_.find(clip);
    if (it == clips_.end() || device_.state() == SdlAudioDevice::State::Failed) return 0;
    if (device_.pending()) {
        if (it->second.streamed) {
            // One music channel, as once the device is open.
            std::erase_if(waiting_, [&](const Waiting& w) {
                if (!clips_[w.clip].streamed) return false;
                pausedOnOwn_.erase(w.voice);
                return true;
            });
        }
        const VoiceId id = nextVoiceId();
        // The id is final: finishOpening passes it to start, so the caller can set the volume,
        // pause or stop the voice meanwhile.
        waiting_.push_back({id, clip, volume, loop});
        return id;
    }
    return start(clip, volume, loop, nextVoiceId());
}

VoiceId SdlAudio::start(ClipId clipId, float volume, bool loop, VoiceId id) {
    auto it = clips_.find(clipId);
    if (it == clips_.end()) return 0;
    Clip& clip = it->second;
    if (clip.streamed) {
        if (!clip.music) return 0;
        // New music replaces the old, whose voice is forgotten here with any pause of its own.
        if (musicVoice_) {
            pausedOnOwn_.erase(musicVoice_);
            voices_.erase(musicVoice_);
        }
        mix().HaltMusic();
        mix().VolumeMusic(mixVolume(volume));
        // Music counts plays, so 1 is once; PlayChannelTimed below counts repeats, so there 0 is
        // once. In both, -1 loops without end.
        if (mix().PlayMusic(clip.music, loop ? -1 : 1) != 0) {
            platform::log(std::string("audio: cannot play music: ") + Mix_GetError());
            musicVoice_ = 0;
            musicPlaying_ = nullptr;
            return 0;
        }
        // Not entered in pausedOnOwn_, so pauseAll(false) will set it going.
        if (allPaused_) mix().PauseMusic();
        musicVoice_ = id;
        musicPlaying_ = clip.music;
        voices_[id] = kMusicChannel;
        return id;
    }
    if (!clip.chunk) return 0;
    int ch = mix().PlayChannelTimed(-1, clip.chunk, loop ? -1 : 0, -1);
    if (ch < 0) {
        // Every channel busy: add more rather than cut a sound short.
        int more = int(channelVoice_.size()) * 2;
        // Sized by what the mixer really allocated, which may be less than asked, so that the
        // table matches the channels. From 8 channels this asks for 16.
        channelVoice_.resize(std::size_t(mix().AllocateChannels(more)), 0);
        ch = mix().PlayChannelTimed(-1, clip.chunk, loop ? -1 : 0, -1);
        if (ch < 0) {
            platform::log(std::string("audio: cannot play: ") + Mix_GetError());
            return 0;
        }
    }
    // A channel keeps the volume of its previous sound, so it is set for each new one.
    mix().Volume(ch, mixVolume(volume));
    if (allPaused_) mix().Pause(ch);
    // Drop voices whose channels went to newer ones, so the table stays small.
    if (voices_.size() > channelVoice_.size() * 4) {
        // With 16 channels the sweep begins at 65 entries. The new voice is entered only
        // afterwards, so it cannot be swept out itself.
        for (auto v = voices_.begin(); v != voices_.end();) {
            if (channelOf(v->first) < 0) {
                pausedOnOwn_.erase(v->first);
                v = voices_.erase(v);
            } else {
                ++v;
            }
        }
    }
    // Overwriting the owner is what makes an earlier voice of this channel stale for channelOf.
    channelVoice_[ch] = id;
    voices_[id] = ch;
    return id;
}

void SdlAudio::setVolume(VoiceId voice, float volume) {
    if (Waiting* w = waitingVoice(voice)) {
        w->volume = volume;
        return;
    }
    int ch = channelOf(voice);
    if (ch == kMusicChannel) {
        mix().VolumeMusic(mixVolume(volume));
    } else if (ch >= 0) {
        mix().Volume(ch, mixVolume(volume));
    }
}

void SdlAudio::pause(VoiceId voice) {
    if (waitingVoice(voice)) {
        pausedOnOwn_.insert(voice);
        return;
    }
    int ch = channelOf(voice);
    if (ch == kMusicChannel) {
        if (!mix().PlayingMusic()) return;
        pausedOnOwn_.insert(voice);
        mix().PauseMusic();
        return;
    }
    // The mixer counts a paused channel as playing, so this turns away only voices that have
    // ended, and no mark is left for them.
    if (ch < 0 || !mix().Playing(ch)) return;
    pausedOnOwn_.insert(voice);
    mix().Pause(ch);
}

void SdlAudio::resume(VoiceId voice) {
    if (waitingVoice(voice)) {
        pausedOnOwn_.erase(voice);
        return;
    }
    int ch = channelOf(voice);
    if (ch == -1) return;
    pausedOnOwn_.erase(voice);
    // Under a pause of everything only the voice's own mark goes; pauseAll(false) then resumes it
    // with the rest.
    if (allPaused_) return;
    if (ch == kMusicChannel) {
        mix().ResumeMusic();
    } else {
        mix().Resume(ch);
    }
}

void SdlAudio::pauseAll(bool paused) {
    if (paused == allPaused_) return;
    allPaused_ = paused;
    // Before the device opens only the flag is kept; start reads it and pauses each voice as it
    // begins.
    if (!device_.ok()) return;
    for (int ch = 0; ch < int(channelVoice_.size()); ++ch) {
        if (!mix().Playing(ch)) continue;
        // A voice paused singly and then caught in a pause of everything stays paused when that is
        // lifted, until resume is called for it.
        if (paused) {
            mix().Pause(ch);
        } else if (!pausedOnOwn_.count(channelVoice_[ch])) {
            mix().Resume(ch);
        }
    }
    if (musicVoice_ && mix().PlayingMusic()) {
        if (paused) {
            mix().PauseMusic();
        } else if (!pausedOnOwn_.count(musicVoice_)) {
            mix().ResumeMusic();
        }
    }
}

void SdlAudio::stop(VoiceId voice) {
    if (waitingVoice(voice)) {
        std::erase_if(waiting_, [&](const Waiting& w) { return w.voice == voice; });
        pausedOnOwn_.erase(voice);
        return;
    }
    int ch = channelOf(voice);
    if (ch == -1) return;
    if (ch == kMusicChannel) {
        mix().HaltMusic();
        musicVoice_ = 0;
        musicPlaying_ = nullptr;
    } else {
        mix().HaltChannel(ch);
        // With no owner recorded, the channel matches no voice until start gives it to a new one.
        channelVoice_[ch] = 0;
    }
    voices_.erase(voice);
    pausedOnOwn_.erase(voice);
}

bool SdlAudio::isPlaying(VoiceId voice) const {
    // A voice paused on its own counts as not playing, while one held only by pauseAll still
    // counts as playing.
    if (pausedOnOwn_.count(voice)) return false;
    if (waitingVoice(voice)) return true;  // starts once the device is open
    int ch = channelOf(voice);
    if (ch == kMusicChannel) return mix().PlayingMusic() && (allPaused_ || !mix().PausedMusic());
    // The test for -1 comes first, so mix() is not reached for a voice without a channel, as when
    // the device failed to open.
    if (ch < 0 || !mix().Playing(ch)) return false;
    return allPaused_ || !mix().Paused(ch);
}

}  // namespace engine::sdl
