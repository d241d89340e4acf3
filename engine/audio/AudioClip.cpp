/*
 * Turns a resource name into a shared clip: the engine's library answers from its cache, or reads
 * the bytes, chooses whole decoding or streaming by their length, and stores the result. Cache
 * keys and clips both carry the backend's serial, because a clip id has meaning only in the
 * backend that issued it.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

#include "engine/audio/SoundFormat.h"
#include "platform/log/Log.h"

namespace engine {

// Calling it again returns the same library with its loader and cached clips untouched.
ClipLibrary& ClipLibrary::install(Engine& engine) {
    if (ClipLibrary* library = of(engine)) return *library;
    return engine.addSystem(std::make_unique<ClipLibrary>());
}

std::shared_ptr<AudioClip> AudioClip::load(Engine& engine, const std::string& name) {
    ClipLibrary* library = ClipLibrary::of(engine);
    if (!library) {
        platform::log("audio: no loader for clip " + name);
        return nullptr;
    }
    return library->load(engine.audio(), name);
}

std::shared_ptr<AudioClip> ClipLibrary::load(AudioBackend& audio, const std::string& name) {
    // The same name loaded through two backends makes two entries, each with its own id.
    auto key = std::make_pair(audio.serial(), name);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    if (!loader_) {
        platform::log("audio: no loader for clip " + name);
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> bytes = loader_(name);
    if (!bytes || bytes->empty()) {
        platform::log("audio: clip not found: " + name);
        return nullptr;
    }
    // A sound of 9.9 seconds is decoded whole, one of 10 is streamed. An unrecognised format has a
    // negative length and so goes to fromBytes, where the backend decides. Streaming moves the
    // bytes away, so they must not be used after this.
    auto clip = soundSeconds(*bytes) >= AudioClip::kStreamFromSeconds
                    ? AudioClip::streamedFromBytes(audio, name, std::move(*bytes))
                    : AudioClip::fromBytes(audio, name, *bytes);
    // Failures are not cached, so the next load of that name asks the loader again.
    if (clip) {
        // The clips of backends that are gone: their ids mean nothing now.
        std::erase_if(cache_,
                      [](const auto& entry) { return !InstanceSerial::alive(entry.first.first); });
        cache_[key] = clip;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromBytes(AudioBackend& audio, std::string name,
                                                const std::vector<std::uint8_t>& bytes) {
    ClipId id = audio.loadClip(bytes);
    if (id == 0) {
        platform::log("audio: clip is not a sound: " + name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(audio, id, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::streamedFromBytes(AudioBackend& audio, std::string name,
                                                        std::vector<std::uint8_t> bytes) {
    ClipId id = audio.loadStreamed(std::move(bytes));
    if (id == 0) {
        platform::log("audio: clip is not a sound: " + name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(audio, id, std::move(name), true);
}

// Takes over the id, which the destructor frees, so two clips must not share one. The serial is
// copied because audio_ cannot be asked for it once the backend is gone.
AudioClip::AudioClip(AudioBackend& audio, ClipId id, std::string name, bool streamed)
    : audio_(&audio),
      serial_(audio.serial()),
      id_(id),
      name_(std::move(name)),
      streamed_(streamed) {}

AudioClip::~AudioClip() {
    // A clip that outlives its backend has nothing left to free.
    if (InstanceSerial::alive(serial_)) audio_->freeClip(id_);
}

}  // namespace engine
