/*
 * Carries an item from locked, through tappable, to found and erased. The level unlocks it, a tap
 * locks it again and starts one routine, and that routine reports the find before it fades the
 * picture. lockClick is the gate between these stages.
 */
#include "game/level/Item.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/level/Level.h"
#include "game/level/LevelObjects.h"
#include "game/level/LevelParts.h"
#include "game/level/RotateHint.h"

namespace game {

void Item::onCreate() {
    auto* image = getComponent<engine::Image>();
    if (!image) return;
    mat = ownMaterial(*image, "item", engine::Effect::CircleErase, variable, 1);
}

void Item::unlock() {
    lockClick = false;
    if (auto* image = getComponent<engine::Image>()) image->raycastTarget = true;
    if (engine::Object* area = object()->child(0)) {
        if (auto* image = area->getComponent<engine::Image>()) image->raycastTarget = true;
    }
}

void Item::destroy() {
    // A second tap during the erasing ends here, so one item cannot be reported twice.
    if (lockClick) return;
    lockClick = true;
    routines().start(erase());
}

engine::Routine Item::erase() {
    if (engine::Object* manager = engine().find(level_objects::manager)) {
        if (auto* level = manager->getComponent<Level>()) level->destroyItems(object());
    }
    // A hint marker on the tap area has done its job: it goes with its glints.
    if (engine::Object* area = object()->child(0)) {
        // Backwards, so the indexes still to visit stay right even if a destroyed child leaves the
        // list at once.
        for (int i = area->childCount() - 1; i >= 0; --i) {
            if (engine::Object* marker = area->child(i); marker->getComponent<RotateHint>()) {
                engine().destroy(marker);
            }
        }
    }
    if (!mat) co_return;
    // From whole (1) to erased (-0.2) in 0.2 s.
    constexpr float kWhole = 1, kErased = -0.2f;
    float t = 0;
    for (;;) {
        mat->setFloat(variable, kWhole + (kErased - kWhole) * std::clamp(t, 0.0f, 1.0f));
        const float value = mat->getFloat(variable, kErased);
        // At 5 per second t reaches 1 after 0.2 s; halfway, at 0.5, the property is 0.4.
        t += 5 * static_cast<float>(engine().clock().deltaTime());
        if (!(value > kErased)) break;
        co_await engine::nextFrame();
    }
}

}  // namespace game
