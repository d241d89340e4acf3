#pragma once
#include "engine/core/Engine.h"

namespace game {

// The scene "select_level": the ribbon, the back button, the build's progress
// bar, and the scrolling column of level cards with its scroll bar, with the
// controller Select_level; the cells and the message popup are templates.
void buildSelectLevelScene(engine::Engine& engine);
void registerSelectLevelScene(engine::Engine& engine);

}  // namespace game
