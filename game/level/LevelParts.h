#pragma once
// Small steps the level's components share.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace game {

// Places a UI element's pivot in its parent's space, depth included.
inline void placeLocal(engine::Object& o, engine::Vec3 p) {
    engine::setLocalPositionXY(o, {p.x, p.y});
    o.transform().setLocalPosition(p);
}

// Gives `image` a material of its own, so animating one never touches
// another: a copy of its material, or a new one of `effect` when it has none;
// `variable` starts at `start`.
inline std::shared_ptr<engine::Material> ownMaterial(engine::Image& image, const char* name,
                                                     engine::Effect effect,
                                                     const std::string& variable, float start) {
    auto mat = image.material ? image.material->clone()
                              : std::make_shared<engine::Material>(
                                    name, effect, std::vector<std::string>{variable});
    image.material = mat;
    mat->setFloat(variable, start);
    return mat;
}

}  // namespace game
