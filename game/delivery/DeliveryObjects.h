#pragma once
// The objects of level delivery that scenes place:
//   - "Downloader" and "InternetChecker", created with the start menu scene;
//     both survive scene changes, and the copies a reloaded scene brings
//     destroy themselves;
//   - the storage indicator ("AvailableMemory"), a UI element of the settings
//     panel: a "label" (term "delivery_free_space"), the free-space percentage
//     "txt" and, below it, the warning "txt_impossible" (term
//     "delivery_storage_low"), shown while storage is low.
#include "engine/core/Engine.h"

namespace game {

class AvailableMemoryController;

// Creates "Downloader" and "InternetChecker" under parent (top level for null).
void addDeliveryObjects(engine::Engine& engine, engine::Object* parent = nullptr);

// Builds the storage indicator as a child of a UI element, centred at
// (x, y) of the parent's rectangle, 360 x 130 reference units.
AvailableMemoryController* addStorageIndicator(engine::Object& parent, float x, float y);

// A scene of its own ("delivery") with only these objects, on a plain canvas:
// for running the downloads without the menus (tests, tools). The downloads
// start with the scene.
void buildDeliveryScene(engine::Engine& engine);

}  // namespace game
