#include "app/Game.h"
#include "engine/core/Engine.h"

namespace app {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("demo", [](engine::Engine& e) { e.createObject("Main Camera"); });
}

const char* firstSceneName() { return "demo"; }

}  // namespace app
