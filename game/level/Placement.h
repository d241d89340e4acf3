#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Layout.h"

namespace game {

// Places a UI element's pivot in its parent's space, depth included.
inline void placeLocal(engine::Object& o, engine::Vec3 p) {
    engine::setLocalPositionXY(o, {p.x, p.y});
    o.transform().setLocalPosition(p);
}

}  // namespace game
