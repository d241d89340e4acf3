#pragma once
// What a run of the game keeps beside its engine, built in one place and torn
// down in the reverse order, before the engine goes: the game context (the
// adverts, the level delivery and the connectivity checker as the level and
// the menus reach them, the engine the next level loads on, the delivery's
// shared flags), the development ad network the adverts ask, and on its
// engine the clip library (the loader and cache of sound clips) and the
// language of texts that name none, which it empties and sets back to the
// default when it ends.
//
// The app builds one per run after its engine; tests and benches build theirs
// the same way, with the options they need. Build it after the platform
// services (ServiceScope) and the engine, and before the first scene.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameContext.h"

namespace engine {
class Engine;
}
namespace platform::ads {
class DevAdNetwork;
}

namespace app {

// Sound clips as package resources ("sounds/find_sound").
engine::AudioClip::Loader packageClips();

struct RunOptions {
    // Where sound clips come from.
    engine::AudioClip::Loader clips = packageClips();
    // The language of texts that name none; empty: the default.
    std::string language;
    // Makes a development ad network of the run's own, connected to the
    // engine's main-thread queue and to `adServerUrl` (empty: no server,
    // adverts never fill). Without it the process-wide one stays unconnected.
    bool connectAds = false;
    std::string adServerUrl;
};

// A run without sound clips: benches measure frames without audio decoding.
RunOptions withoutSounds();
// A run whose development ad network asks the ad server at `url`.
RunOptions withAdServer(std::string url);

class RunContext {
  public:
    explicit RunContext(engine::Engine& engine, RunOptions options = {});
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    game::GameContext& game() { return game_; }
    engine::ClipLibrary& clips() { return clips_; }
    engine::TextLanguage& language() { return language_; }

  private:
    game::GameContext game_;
    engine::ClipLibrary& clips_;
    engine::TextLanguage& language_;
    std::unique_ptr<platform::ads::DevAdNetwork> adNetwork_;
};

}  // namespace app
