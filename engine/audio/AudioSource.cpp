/*
 * Turns requests on a source into voices of the engine's audio backend: one main voice, where 0
 * means none, and a list of one-shot voices. The clip of each one-shot sits at the same index in a
 * second list, so the two lists must change together. One-shots that have ended are cleared out
 * when the next one is started, or by stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioBackend& AudioSource::audio() const {
    return engine().audio();
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) audio().setVolume(voice_, volume_);
}

void AudioSource::prune() {
    AudioBackend& a = audio();
    for (std::size_t i = 0; i < oneShots_.size();) {
        // A paused voice also reports that it is not playing, so nothing is dropped while the
        // source is paused.
        if (!a.isPlaying(oneShots_[i]) && !paused_) {
            oneShots_.erase(oneShots_.begin() + std::ptrdiff_t(i));
            oneShotClips_.erase(oneShotClips_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

void AudioSource::play() {
    if (voice_) audio().stop(voice_);
    voice_ = 0;
    paused_ = false;
    if (!clip) return;
    voice_ = audio().play(clip->id(), volume_, loop);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    prune();
    // The product is clamped too: volume 0.5 with a scale of 3 gives 1.5 and plays at 1.
    VoiceId v = audio().play(c->id(), std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false);
    if (v == 0) return;
    oneShots_.push_back(v);
    oneShotClips_.push_back(c);
}

void AudioSource::pause() {
    if (paused_) return;
    paused_ = true;
    AudioBackend& a = audio();
    if (voice_) a.pause(voice_);
    for (VoiceId v : oneShots_) a.pause(v);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& a = audio();
    if (voice_) a.resume(voice_);
    for (VoiceId v : oneShots_) a.resume(v);
}

void AudioSource::stop() {
    // Voices are stopped before the clips are let go, as releasing the last holder of a clip frees
    // it in the backend.
    AudioBackend& a = audio();
    if (voice_) a.stop(voice_);
    voice_ = 0;
    for (VoiceId v : oneShots_) a.stop(v);
    oneShots_.clear();
    oneShotClips_.clear();
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    AudioBackend& a = audio();
    if (voice_ && a.isPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](VoiceId v) { return a.isPlaying(v); });
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace engine
