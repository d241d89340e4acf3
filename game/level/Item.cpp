#include "game/level/Item.h"

#include "engine/ui/Graphic.h"

namespace game {

void Item::onCreate() {
    auto* image = getComponent<engine::Image>();
    if (!image) return;
    // Every item animates its own copy, so erasing one never touches another.
    mat = image->material ? image->material->clone()
                          : std::make_shared<engine::Material>("item", engine::Effect::CircleErase,
                                                               std::vector<std::string>{variable});
    image->material = mat;
    mat->setFloat(variable, 1);
}

void Item::unlock() {
    lockClick = false;
    if (auto* image = getComponent<engine::Image>()) image->raycastTarget = true;
    if (engine::Object* area = object()->child(0)) {
        if (auto* image = area->getComponent<engine::Image>()) image->raycastTarget = true;
    }
}

void Item::destroy() {
    if (lockClick) return;
    lockClick = true;
}

}  // namespace game
