#pragma once
// Audio on SDL2_mixer: a short clip is a decoded chunk played on a mixer
// channel; a streamed clip (music) is a Mix_Music decoded while it plays on
// the mixer's one music channel, from encoded bytes the clip keeps. When no
// audio device opens (servers, containers) the dummy driver takes over: clips
// then "play" silently in real time, so timing still holds.
//
// Opening the device can take a tenth of a second (the system's sound server
// is asked which devices exist), so a window opens it on a thread of its own
// once its first frame is on screen (openInBackground). Until the device is
// open, clips are kept as bytes and voices wait in a queue; they count as
// playing, and they start, in order, at the first update after it opened.
// All calls except the open itself happen on the thread that owns the object.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend_sdl/SdlAudioDevice.h"

struct Mix_Chunk;
// NOLINTNEXTLINE(bugprone-reserved-identifier): SDL_mixer's own name for it
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

// Not copyable: it owns the device and the decoded clips.
class SdlAudio : public AudioBackend {
  public:
    enum class Open { Now, Later };
    // Now: opens the device before returning (tests, tools). Later: nothing
    // is opened until device().openInBackground().
    explicit SdlAudio(Open when = Open::Now);
    ~SdlAudio() override;

    // The device: openInBackground(); ok() (false until it is open or has
    // failed, then whether it opened); pending() (still to be opened or being
    // opened); silent() (the dummy plays).
    SdlAudioDevice& device() { return device_; }

    ClipId loadClip(std::span<const std::uint8_t> bytes) override;
    ClipId loadStreamed(std::vector<std::uint8_t> bytes) override;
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
    // Picks up a device that finished opening: loads the waiting clips and
    // starts the waiting voices.
    void update(double dt) override;

  private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;  // a decoded clip
        Mix_Music* music = nullptr;  // a streamed clip, reading from bytes
        bool streamed = false;
        double seconds = 0;
        // Streamed: the encoded file the music reads as it plays (freed only
        // after the music). Decoded: kept until the device opens.
        std::vector<std::uint8_t> bytes;
    };
    struct Waiting {  // a voice asked for before the device was open
        VoiceId voice = 0;
        ClipId clip = 0;
        float volume = 1;
        bool loop = false;
    };
    static constexpr int kMusicChannel = -2;  // the channel of the voice on the music

    // After a background open ended: the waiting clips are decoded and the
    // waiting voices start (or both are dropped when it failed).
    void finishOpening();
    // Decodes a clip kept as bytes; false when the bytes are not audio.
    bool realise(Clip& clip);
    void releaseClip(Clip& clip);
    VoiceId start(ClipId clip, float volume, bool loop, VoiceId id);
    VoiceId nextVoiceId();
    // The channel that voice still owns (kMusicChannel for the music), or -1
    // when it is over.
    int channelOf(VoiceId voice) const;
    Waiting* waitingVoice(VoiceId voice);
    const Waiting* waitingVoice(VoiceId voice) const;

    SdlAudioDevice device_;  // closes after the clips are released
    std::unordered_map<ClipId, Clip> clips_;
    std::vector<Waiting> waiting_;
    std::vector<VoiceId> channelVoice_;  // per mixer channel: the voice started on it last
    VoiceId musicVoice_ = 0;             // the voice on the music channel
    Mix_Music* musicPlaying_ = nullptr;  // what that voice plays
    std::unordered_map<VoiceId, int> voices_;
    ClipId nextClip_ = 1;
    VoiceId nextVoice_ = 1;
    bool allPaused_ = false;
    std::unordered_set<VoiceId> pausedOnOwn_;  // paused by pause(voice), not by pauseAll
};

}  // namespace engine::sdl
