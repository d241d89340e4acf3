#include "game/level/RotateHint.h"

#include "game/level/Item.h"

namespace game {

void RotateHint::onUpdate() {
    // The marker is a child of the tap area, which is the item's first child.
    engine::Object* area = object()->parent();
    const Item* item = area && area->parent() ? area->parent()->getComponent<Item>() : nullptr;
    if (item && item->lockClick) {
        engine().destroy(object());
        return;
    }
    constexpr float kDegreesPerFrame = -0.5f;
    transform().setLocalRotation(transform().localRotation() + kDegreesPerFrame);
}

}  // namespace game
