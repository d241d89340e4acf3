#pragma once
// The scene "level": the picture in a zoomable scroll view on the left, the
// column of items to find on the right, the timer on top, the pause and hint
// buttons, the level's title over the picture, and the overlays the level
// shows later (pause, exit, defeat, victory, rewarded video, rating).
#include "engine/core/Engine.h"

namespace game {

// Builds the scene's objects; its controller is the Level on "GameManager".
void buildLevelScene(engine::Engine& engine);
// Registers the builder under the name "level".
void registerLevelScene(engine::Engine& engine);

}  // namespace game
