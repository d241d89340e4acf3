#pragma once
// The objects of level delivery that scenes place:
//   - "Downloader" and "InternetChecker", created with the start menu scene;
//     both survive scene changes, and the copies a reloaded scene brings
//     destroy themselves;
//   - the storage indicator ("AvailableMemory"): a dark badge with a "label"
//     (term "delivery_free_space") and the free-space percentage "txt", and
//     the warning "txt_impossible" (term "delivery_storage_low"), shown while
//     storage is low.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace game {

class AvailableMemoryController;

// Creates "Downloader" and "InternetChecker" under parent (top level for null).
void addDeliveryObjects(engine::Engine& engine, engine::Object* parent = nullptr);

// Where the parts of a storage indicator go, in the parent's reference units:
// the badge relative to the parent's centre, its label and percentage relative
// to the badge, the warning relative to the parent's centre.
struct StorageIndicatorLayout {
    engine::Vec2 badgeAt{0, 0}, badgeSize{360, 130};
    engine::Color badgeColor{0.16f, 0.10f, 0.05f, 0.82f};
    engine::Vec2 labelAt{0, 44}, labelSize{344, 30};
    int labelFont = 22;
    engine::Vec2 percentAt{0, 12}, percentSize{344, 40};
    int percentFont = 30;
    engine::Vec2 warningAt{0, -36}, warningSize{344, 52};
    int warningMaxFont = 18;
    engine::Color warningColor{1.0f, 0.62f, 0.52f, 1};
};

// The indicator on its own, a badge centred at (x, y) of the parent with the
// warning inside it.
AvailableMemoryController* addStorageIndicator(engine::Object& parent, float x, float y);
AvailableMemoryController* addStorageIndicator(engine::Object& parent,
                                               const StorageIndicatorLayout& layout);

// A scene of its own ("delivery") with only these objects, on a plain canvas:
// for running the downloads without the menus (tests, tools). The downloads
// start with the scene.
void buildDeliveryScene(engine::Engine& engine);

}  // namespace game
