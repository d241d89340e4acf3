#include "app/DemoScene.h"
#include "app/Game.h"
#include "engine/core/Engine.h"

namespace app {

void registerScenes(engine::Engine& engine) { engine.registerScene("demo", buildDemoScene); }

const char* firstSceneName() { return "demo"; }

}  // namespace app
