#pragma once
// Plays clips on its object: one main clip (play, pause, unPause, stop) plus
// any number of one-shots on top. Disabling or destroying the source stops
// every voice it started.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float v);

    // Starts the main clip from its beginning (restarting it if it plays).
    void play();
    // Plays a clip once at volume x the source's volume, alongside the rest.
    void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    void pause();
    void unPause();
    // Stops the main clip and every one-shot.
    void stop();
    // Whether the main clip or a one-shot is sounding (not when paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    AudioBackend& audio() const;
    void prune();

    float volume_ = 1;
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
    std::vector<std::shared_ptr<AudioClip>> oneShotClips_;  // kept alive while they play
    bool paused_ = false;
};

}  // namespace engine
