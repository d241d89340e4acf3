#pragma once
// Themes of the level pictures: a layered background per theme and variant, and the
// decoration pieces (clutter behind and between the items, covers that partly hide
// items). Every piece is drawn from its own seed, so the picture can be drawn twice,
// with and without the items, and come out the same.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/Draw.h"
#include "tools/content/Rng.h"

namespace content {

inline constexpr int kPictureWidth = 2048;
inline constexpr int kPictureHeight = 1152;

enum class Piece {
    Bush,
    Grass,
    Flower,
    Rock,
    Jar,
    Books,
    Crate,
    Cloth,
    Bubbles,
    Seaweed,
    Coral,
    SnowPile,
    Sparkle,
    Asteroid,
    Leaves,
    Gear,
    Blocks,
    Fruit,
    Paper,
    Pot,
    Mushrooms,
    Planet,
    Shells,
    Candy,
    Bottles,
    Yarn,
    Lantern,
    Scarf,
};

struct Decoration {
    Piece piece;
    double x, y;   // centre in picture pixels (y down)
    double size;   // rough diameter in pixels
    double angle;  // radians
    std::uint64_t seed;
};

struct Theme {
    std::string id;                     // "kitchen"
    std::vector<std::string> variants;  // "morning", "evening": name term level_<id>_<variant>
    std::vector<Piece> clutter;         // pieces scattered behind the items
    std::vector<Piece> covers;          // pieces laid over parts of items
    double zoneTop;                     // items stay below this fraction of the height
    Color dominant;                     // colour that well-hidden items lean towards
};

const std::vector<Theme>& themes();

// Paints the theme's background (sky, walls, floor, furniture, far scenery).
void drawBackground(cairo_t* cr, const Theme& theme, int variant, std::uint64_t seed);
void drawDecoration(cairo_t* cr, const Theme& theme, int variant, const Decoration& d);
// The light of the variant (morning glow, evening warmth, night blue) and a soft
// vignette, laid over the whole finished picture.
void drawAtmosphere(cairo_t* cr, const Theme& theme, int variant);

}  // namespace content
