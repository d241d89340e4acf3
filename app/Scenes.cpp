#include "app/DemoScene.h"
#include "app/Game.h"
#include "engine/core/Engine.h"
#include "game/scenes/LevelScene.h"

namespace app {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("demo", buildDemoScene);
    game::registerLevelScene(engine);
}

// The level scene until the menus exist; --level picks which level.
const char* firstSceneName() {
    return "level";
}

}  // namespace app
