#pragma once
#include "engine/core/Engine.h"

namespace game {

// The scene "start_menu": the title, Play, the round buttons and links, the
// internet status icon, and the panels (settings with the language choice,
// about, the other-apps question) with their controller Start_menu.
void buildStartMenuScene(engine::Engine& engine);
void registerStartMenuScene(engine::Engine& engine);

}  // namespace game
