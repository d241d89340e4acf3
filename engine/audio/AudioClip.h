#pragma once
// Sound clips loaded by resource name. Each run gives its engine a clip
// library (ClipLibrary) with the loader the application supplies (for
// example the package resources); clips are loaded once per audio backend
// and cached by name in that library, which goes with the engine. Short
// clips (effects) are decoded whole; long ones (music, kStreamFromSeconds or
// more) keep only their encoded bytes and are decoded while they play, on the
// backend's one music channel.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioClip {
  public:
    using Loader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)>;

    // Clips at least this long are streamed.
    static constexpr double kStreamFromSeconds = 10;

    // The clip of that resource from the engine's clip library, decoded or
    // streamed by the engine's audio backend; nullptr (and a log line) when
    // the engine has no library, or the resource is missing or is not audio.
    static std::shared_ptr<AudioClip> load(Engine& engine, const std::string& name);
    // A clip from bytes already at hand (not cached), decoded whole.
    static std::shared_ptr<AudioClip> fromBytes(AudioBackend& audio, std::string name,
                                                const std::vector<std::uint8_t>& bytes);
    // A clip that keeps the bytes and is decoded while it plays (not cached).
    static std::shared_ptr<AudioClip> streamedFromBytes(AudioBackend& audio, std::string name,
                                                        std::vector<std::uint8_t> bytes);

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

// Where a run's clip bytes come from, and the clips loaded so far by backend
// and name. The run installs one on its engine and empties it when it ends;
// it goes with the engine, so nothing of one run's clips reaches the next.
class ClipLibrary : public FrameSystem {
  public:
    explicit ClipLibrary(AudioClip::Loader loader = {}) : loader_(std::move(loader)) {}

    // The engine's library, or null when it has none.
    static ClipLibrary* of(const Engine& engine) { return engine.system<ClipLibrary>(); }
    // The engine's library, added without a loader when it has none. Call it
    // outside a frame.
    static ClipLibrary& install(Engine& engine);

    // Without a loader every load gives nothing.
    void setLoader(AudioClip::Loader loader) { loader_ = std::move(loader); }
    // The clip of that resource decoded or streamed by `audio`, loaded once;
    // nullptr (and a log line) when the resource is missing or is not audio.
    std::shared_ptr<AudioClip> load(AudioBackend& audio, const std::string& name);
    // Forgets the cached clips (they are freed once nothing holds them).
    // Clips of a backend that is destroyed are never handed out again either way.
    void clear() { cache_.clear(); }
    std::size_t cachedCount() const { return cache_.size(); }

  private:
    AudioClip::Loader loader_;
    std::map<std::pair<std::uint64_t, std::string>, std::shared_ptr<AudioClip>> cache_;
};

}  // namespace engine
