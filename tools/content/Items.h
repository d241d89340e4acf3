#pragma once
// The catalogue of findable objects. Each kind draws itself centred on the origin
// inside the unit box (-0.5..0.5 on both axes, y down) in a main colour that the
// generator varies from level to level.
#include <string>
#include <vector>

#include "tools/content/Draw.h"

namespace content {

struct ItemKind {
    std::string term;  // the word's term in the localization table
    Color color;       // typical main colour
    double hueJitter;  // how far the hue may wander, in degrees (0: keep it)
    void (*draw)(cairo_t* cr, Color main);
};

const std::vector<ItemKind>& catalogue();

}  // namespace content
