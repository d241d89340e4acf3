#include "engine/audio/AudioClip.h"

#include <map>
#include <utility>

#include "engine/audio/SoundFormat.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

AudioClip::Loader& loader() {
    static AudioClip::Loader l;
    return l;
}

// Clips by backend serial and name. Never destroyed at exit: clips may be
// held by statics that die after it.
using ClipCache = std::map<std::pair<std::uint64_t, std::string>, std::shared_ptr<AudioClip>>;
ClipCache& cache() {
    static auto* c = new ClipCache;
    return *c;
}

// Drops the clips of backends that are gone: their ids mean nothing now.
void dropDeadBackends() {
    std::erase_if(cache(),
                  [](const auto& entry) { return !InstanceSerial::alive(entry.first.first); });
}

}  // namespace

void AudioClip::setLoader(Loader l) {
    loader() = std::move(l);
}

void AudioClip::clearCache() {
    cache().clear();
}

std::shared_ptr<AudioClip> AudioClip::load(AudioBackend& audio, const std::string& name) {
    auto key = std::make_pair(audio.serial(), name);
    auto it = cache().find(key);
    if (it != cache().end()) return it->second;
    if (!loader()) {
        platform::log("audio: no loader for clip " + name);
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> bytes = loader()(name);
    if (!bytes || bytes->empty()) {
        platform::log("audio: clip not found: " + name);
        return nullptr;
    }
    auto clip = soundSeconds(*bytes) >= kStreamFromSeconds
                    ? streamedFromBytes(audio, name, std::move(*bytes))
                    : fromBytes(audio, name, *bytes);
    if (clip) {
        dropDeadBackends();
        cache()[key] = clip;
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
