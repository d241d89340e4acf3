#pragma once
// Sound clips loaded by resource name. The application supplies the loader
// (for example the package resources); clips are loaded once per audio
// backend and cached by name. Short clips (effects) are decoded whole; long
// ones (music, kStreamFromSeconds or more) keep only their encoded bytes and
// are decoded while they play, on the backend's one music channel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class AudioClip {
  public:
    using Loader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)>;

    // Where clip bytes come from; without a loader every load gives nothing.
    static void setLoader(Loader loader);
    // Clips at least this long are streamed.
    static constexpr double kStreamFromSeconds = 10;

    // The clip of that resource, decoded or streamed by this backend; nullptr
    // (and a log line) when the resource is missing or is not audio.
    static std::shared_ptr<AudioClip> load(AudioBackend& audio, const std::string& name);
    // A clip from bytes already at hand (not cached), decoded whole.
    static std::shared_ptr<AudioClip> fromBytes(AudioBackend& audio, std::string name,
                                                const std::vector<std::uint8_t>& bytes);
    // A clip that keeps the bytes and is decoded while it plays (not cached).
    static std::shared_ptr<AudioClip> streamedFromBytes(AudioBackend& audio, std::string name,
                                                        std::vector<std::uint8_t> bytes);
    // Forgets the cached clips (they are freed once nothing holds them). Clips
    // of a backend that is destroyed are never handed out again either way.
    static void clearCache();

    AudioClip(AudioBackend& audio, ClipId id, std::string name, bool streamed = false);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    ClipId id() const { return id_; }
    bool streamed() const { return streamed_; }
    // Whether the backend that decoded the clip still exists.
    bool live() const { return InstanceSerial::alive(serial_); }
    double length() const { return live() ? audio_->clipSeconds(id_) : 0.0; }

  private:
    AudioBackend* audio_;
    std::uint64_t serial_;
    ClipId id_;
    std::string name_;
    bool streamed_ = false;
};

}  // namespace engine
