#pragma once
// Spins the hint marker clockwise on screen, half a degree each frame. The
// marker sits on its item's tap area and lives only while the panel asks for
// that item: once the item is found or no longer asked for, the marker and
// its glints go.
#include "engine/core/Engine.h"

namespace game {

class RotateHint : public engine::Component {
  protected:
    void onUpdate() override;
};

}  // namespace game
