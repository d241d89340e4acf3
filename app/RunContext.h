#pragma once
// What a run of the game keeps beside its engine, built in one place and torn
// down in the reverse order, before the engine goes: the game context (the
// adverts, the level delivery and the connectivity checker as the level and
// the menus reach them, the engine the next level loads on, the delivery's
// shared flags), the loader and cache of sound clips, the language of texts
// that name none, and the development ad network's link to the engine.
//
// The app builds one per run after its engine; tests and benches build theirs
// the same way, with the options they need. Build it after the platform
// services (ServiceScope) and the engine, and before the first scene.
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/core/GameContext.h"

namespace engine {
class Engine;
}

namespace app {

// Sound clips as package resources ("sounds/find_sound").
engine::AudioClip::Loader packageClips();

struct RunOptions {
    // Where sound clips come from.
    engine::AudioClip::Loader clips = packageClips();
    // The language of texts that name none; empty: left as it is.
    std::string language;
    // Connects the development ad network to the engine's main-thread queue
    // and to `adServerUrl` (empty: no server, adverts never fill).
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

  private:
    game::GameContext game_;
    std::string previousLanguage_;
    bool adsConnected_;
};

}  // namespace app
