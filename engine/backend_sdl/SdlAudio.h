#pragma once
// Audio on SDL2_mixer: every clip is a decoded chunk, every voice a mixer
// channel. When no audio device opens (servers, containers) the dummy driver
// takes over: clips then "play" silently in real time, so timing still holds.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/backend/Backend.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlAudio : public AudioBackend {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool ok() const { return ok_; }
    // True when the device is the silent dummy.
    bool silent() const { return silent_; }

    ClipId loadClip(std::span<const std::uint8_t> bytes) override;
    void freeClip(ClipId clip) override;
    double clipSeconds(ClipId clip) const override;
    VoiceId play(ClipId clip, float volume, bool loop) override;
    void setVolume(VoiceId voice, float volume) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void pauseAll(bool paused) override;
    bool allPaused() const override { return allPaused_; }

  private:
    bool open();
    // The channel that voice still owns, or -1 when it is over.
    int channelOf(VoiceId voice) const;

    bool ok_ = false;
    bool silent_ = false;
    int frequency_ = 0, channels_ = 0, bytesPerSample_ = 2;
    std::unordered_map<ClipId, Mix_Chunk*> clips_;
    std::vector<VoiceId> channelVoice_;  // per mixer channel: the voice started on it last
    std::unordered_map<VoiceId, int> voices_;
    ClipId nextClip_ = 1;
    VoiceId nextVoice_ = 1;
    bool allPaused_ = false;
    std::unordered_set<VoiceId> pausedOnOwn_;  // paused by pause(voice), not by pauseAll
};

}  // namespace engine::sdl
