#pragma once
// How the game brings in its adverts.
#include <string>

namespace engine {
class Engine;
}

namespace game {

// Adds the object "ADS" (the coordinator with both fallback adapters, ids
// from the settings) and the advert overlay. The start menu's builder calls
// it; both are persistent from the start and a second copy, brought by the
// scene loaded again, removes itself. The coordinator is the game context's
// adverts while it lives.
void addAdObjects(engine::Engine& engine);

// Connects the development ad network to the engine's main-thread queue and
// to the ad server of the settings. disconnectAdNetwork stops its requests
// and lets go of the engine; call it before the engine goes.
void connectAdNetwork(engine::Engine& engine, const std::string& adServerUrl);
void disconnectAdNetwork();

}  // namespace game
