/*
 * Runs the entry's two opposite fades over one material property. burnValue, the value last read
 * back, is the state both routines share and the condition that ends their loops.
 */
#include "game/level/Item_panel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/level/LevelParts.h"

namespace game {

void Item_panel::onCreate() {
    auto* image = getComponent<engine::Image>();
    if (!image) return;
    mat = ownMaterial(*image, "panel_entry", engine::Effect::Burn, variable, 0);
    // A word entry shows through its text: it burns with the entry.
    if (engine::Object* label = object()->child(0)) {
        // Text and image hold the same material, so one write to the property changes both.
        if (auto* text = label->getComponent<engine::Text>()) text->material = mat;
    }
}

void Item_panel::onEnable() {
    if (mat) routines().start(burnIn());
}

void Item_panel::destroy() {
    // Without a material there is nothing to burn, and setBurn would dereference null.
    if (!mat) {
        engine().destroy(object());
        return;
    }
    // A burn-in still running would write falling values between the rising ones of the burn-out.
    routines().stopAll();
    routines().start(burnOut());
}

float Item_panel::setBurn(float value) {
    mat->setFloat(variable, value);
    burnValue = mat->getFloat(variable, value);
    return burnValue;
}

engine::Routine Item_panel::burnIn() {
    float t = 0;
    while (burnValue > 0) {
        setBurn(1 - std::clamp(t, 0.0f, 1.0f));
        t += static_cast<float>(engine().clock().deltaTime());
        co_await engine::nextFrame();
    }
}

engine::Routine Item_panel::burnOut() {
    float t = 0;
    // An entry whose burnValue is still 1 skips the loop and is removed directly.
    while (burnValue < 1) {
        setBurn(std::clamp(t, 0.0f, 1.0f));
        t += static_cast<float>(engine().clock().deltaTime());
        co_await engine::nextFrame();
    }
    engine().destroy(object());
}

}  // namespace game
