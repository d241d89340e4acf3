#pragma once
// The audio device under SdlAudio: SDL's audio and the mixer, opened at once
// or on a thread of its own (openInBackground), with the dummy driver taking
// over when no device opens (clips then play silently in real time). The open
// is the only step that runs off the owning thread.
#include <atomic>
#include <thread>

namespace engine::sdl {

class SdlAudioDevice {
  public:
    enum class State { Closed, Opening, Open, Failed };

    explicit SdlAudioDevice(bool openNow);
    // Waits for an open under way; closes the mixer and SDL's audio when open.
    ~SdlAudioDevice();

    void openInBackground();
    // True once, at the first call after a background open ended (opened or
    // failed): the owner then realises what waited for it.
    bool takeOpened();
    // For the owner's end: waits for an open under way and takes its result.
    void settle();

    State state() const { return state_; }
    bool ok() const { return state_ == State::Open; }
    bool pending() const { return state_ == State::Closed || state_ == State::Opening; }
    // The dummy driver plays: nothing is heard.
    bool silent() const { return silent_; }
    // Bytes of decoded sound per second of it (0 while the format is unknown).
    double bytesPerSecond() const { return double(frequency_) * channels_ * bytesPerSample_; }
    int mixerChannels() const { return mixerChannels_; }

  private:
    bool open();

    std::atomic<State> state_{State::Closed};
    std::thread opener_;
    std::atomic<bool> openerDone_{false};
    bool openerResult_ = false;  // written by the opener before openerDone_
    bool silent_ = false;
    int frequency_ = 0, channels_ = 0, bytesPerSample_ = 2;
    int mixerChannels_ = 0;
};

}  // namespace engine::sdl
