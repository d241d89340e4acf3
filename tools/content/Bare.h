#pragma once
// Where the set shows bare: no loose thing, hanging or item over it. The assembler
// writes a small map of the picture ("bare.png", one pixel per kBareBlock square:
// red the share of things, green of set, blue of sky) and the validator holds every
// level to limits on the bare share of the whole frame, of its upper half and of the
// largest bare patch, so that no large part of a level is an empty table top or wall.
#include <cstdint>
#include <vector>

namespace content {

inline constexpr int kBareBlock = 8;  // picture pixels per map pixel
inline constexpr int kBareCell = 8;   // map pixels per side of a measured cell (64 px)
// A cell is bare when things cover under this share of it and the set most of it.
inline constexpr double kBareThings = 0.04;
inline constexpr double kBareSet = 0.5;
// The limits every level is held to: a little over the worst of the levels as they
// are rendered now (the set shows bare over 57 % of the cells on average, 79 % at
// most); the levels before the walls were dressed and the clutter doubled showed 61
// to 76 %.
inline constexpr double kBareMost = 0.81;
inline constexpr double kBareUpperMost = 0.92;
inline constexpr double kBareLargestMost = 0.81;

// What a pixel of the ID render shows.
enum class Shows : std::uint8_t { Sky, Set, Thing };

struct BareFigures {
    double whole = 0;    // share of the cells that are bare
    double upper = 0;    // the same, in the upper half
    double largest = 0;  // the largest 4-connected patch of bare cells, share of all cells
};

// The map from a picture's classes (w x h, row by row): RGBA, (w / kBareBlock) x
// (h / kBareBlock).
struct BareMap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};
BareMap bareMap(const std::vector<Shows>& shows, int w, int h);

// Figures of a map (RGBA as bareMap writes it).
BareFigures bareFigures(const BareMap& map);

}  // namespace content
