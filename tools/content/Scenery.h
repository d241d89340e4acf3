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
    Hay,
    Log,
    Barrel,
    Cushion,
    Bread,
    Dishes,
};

struct Decoration {
    Piece piece;
    double x, y;   // centre in picture pixels (y down)
    double size;   // rough diameter in pixels
    double angle;  // radians
    std::uint64_t seed;
};

// The light and weather of one variant of a setting.
enum class Light { Day, Morning, Evening, Night };
enum class Weather { Clear, Rain, Snow, Fog };

struct Variant {
    std::string id;  // name term level_<setting>_<id>
    Light light = Light::Day;
    Weather weather = Weather::Clear;
    bool autumn = false;  // greenery turns gold and red
    bool mirror = false;  // the setting's furniture laid out the other way round
};

// Something items can stand on: a ledge (y0 == y1: shelf, table top, counter) or a
// floor (y0 < y1: items stand anywhere in the band, farther ones smaller).
struct Surface {
    double x0, x1, y0, y1;
    double depth0, depth1;  // size factor at y0 and at y1
    bool wall = false;      // a wall or a back stands behind it: long things may lean there
};

// A nail, peg or line where an item may hang.
struct Hook {
    double x, y, depth;
};

// What the background offers to the things laid into it.
struct Stage {
    std::vector<Surface> surfaces;
    std::vector<Hook> hooks;
};

// Groups of item kinds, so a setting asks mostly for things that belong there.
enum Category : unsigned {
    kKitchen = 1u << 0,
    kFood = 1u << 1,
    kStudy = 1u << 2,
    kToy = 1u << 3,
    kTool = 1u << 4,
    kGarden = 1u << 5,
    kSea = 1u << 6,
    kTreasure = 1u << 7,
    kWinter = 1u << 8,
    kClothes = 1u << 9,
    kMusic = 1u << 10,
    kTravel = 1u << 11,
    kForest = 1u << 12,
};

struct Theme {
    std::string id;                 // "kitchen"
    std::vector<Variant> variants;  // six of them, from the easiest light to the hardest
    std::vector<Piece> clutter;     // pieces standing behind and between the items
    std::vector<Piece> covers;      // pieces standing in front of parts of items
    Color dominant;                 // colour that well-hidden items lean towards
    unsigned categories;            // kinds of items that belong here
    bool outdoor = false;
};

const std::vector<Theme>& themes();

// Paints the setting's background (sky, walls, floor, furniture, far scenery) and
// says where things can stand or hang.
Stage drawBackground(cairo_t* cr, const Theme& theme, const Variant& variant, std::uint64_t seed);
void drawDecoration(cairo_t* cr, const Theme& theme, const Variant& variant, const Decoration& d);
// The variant's light (morning glow, evening warmth, night blue, rain, fog) and a
// soft vignette, laid over the whole finished picture, items included.
void drawAtmosphere(cairo_t* cr, const Theme& theme, const Variant& variant);
// Weather in front of everything (rain streaks, snowflakes), drawn last.
void drawWeather(cairo_t* cr, const Variant& variant, std::uint64_t seed);

}  // namespace content
