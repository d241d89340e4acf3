#pragma once
// The catalogue of findable objects. Each kind draws itself centred on the origin
// inside the unit box (-0.5..0.5 on both axes, y down) in a main colour that the
// generator varies from level to level.
#include <string>
#include <vector>

#include "tools/content/Draw.h"

namespace content {

// How an item may be laid into a scene besides standing on a surface.
enum Support : unsigned {
    kCanHang = 1u << 0,  // from a peg, hook or line by a short cord
    kCanLean = 1u << 1,  // tilted against a wall or back behind its surface
    kCanLie = 1u << 2,   // on its side
};

struct ItemKind {
    std::string term;  // the word's term in the localization table
    Color color;       // typical main colour
    double hueJitter;  // how far the hue may wander, in degrees (0: keep it)
    void (*draw)(cairo_t* cr, Color main);
    unsigned categories = 0;  // Category bits of the settings it belongs to
    unsigned support = 0;     // Support bits
};

const std::vector<ItemKind>& catalogue();

// Pairs of kinds a player could take for each other; never in one level together.
bool lookAlike(const std::string& a, const std::string& b);

}  // namespace content
