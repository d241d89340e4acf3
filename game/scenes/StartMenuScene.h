#pragma once
#include "engine/core/Engine.h"
#include "game/ui/MenuKit.h"

namespace game {

// The scene "start_menu": the title, Play, the round buttons and links, the
// internet status icon, and the panels (settings with the language choice,
// about, the other-apps question) with their controller Start_menu.
void buildStartMenuScene(engine::Engine& engine);
void registerStartMenuScene(engine::Engine& engine);

// Decodes the menu's pictures on worker threads (the menu's build does it
// too, skipping those still held): the app starts it beside the window, so
// the first frame finds them ready. Needs no engine.
menukit::Preloaded preloadStartMenuPictures();

}  // namespace game
