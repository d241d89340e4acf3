#include "app/DemoScene.h"
#include "app/Game.h"
#include "engine/core/Engine.h"
#include "game/delivery/DeliveryObjects.h"
#include "game/delivery/LevelFetch.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SelectLevelScene.h"
#include "game/scenes/StartMenuScene.h"

namespace app {

void registerScenes(engine::Engine& engine) {
    engine.scenes().registerScene("demo", buildDemoScene);
    engine.scenes().registerScene("delivery", game::buildDeliveryScene);
    engine.scenes().registerScene("level_fetch", game::buildLevelFetchScene);
    // Nothing but the cleared screen: the floor of a window's start.
    engine.scenes().registerScene("blank", [](engine::Engine&) {});
    game::registerStartMenuScene(engine);
    game::registerSelectLevelScene(engine);
    game::registerLevelScene(engine);
}

// The start menu; --level N opens that level directly instead.
const char* firstSceneName() {
    return "start_menu";
}

}  // namespace app
