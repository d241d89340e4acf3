#pragma once
// A light: a colour and an intensity that effects set (a tint recolours its
// light). Sprites are unlit, so it changes no pixels by itself.
#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
  public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
};

}  // namespace engine
