#pragma once
// What every level is held to: its picture size, item count, the bands of how
// covered and how well camouflaged its items are, and the smallest size an item
// may show at. The scene renderer (tools/scenes/recipes.py) aims at the same bands.
#include <algorithm>

namespace content {

inline constexpr int kLevelCount = 120;
inline constexpr int kPictureWidth = 2048;
inline constexpr int kPictureHeight = 1152;
inline constexpr int kPanelPictureSize = 150;
inline constexpr int kPreviewWidth = 256;
inline constexpr int kPreviewHeight = 144;
// Item rectangles sit on the JPEG block grid so that a crop re-encodes the very
// blocks of the picture around it.
inline constexpr int kGrid = 16;

// Smallest visible part and tap area, in picture pixels (the scene shows the picture
// at half size: 88 pixels are 44 on a 1280 x 720 screen at zoom 1).
inline constexpr int kMinTapSize = 88;
inline constexpr int kMinVisibleLong = 40;
inline constexpr int kMinVisibleShort = 14;

// Settling: what counts as at rest and as resting on something.
inline constexpr double kSettledSpeed = 0.01;  // m/s
inline constexpr double kRestingGap = 0.004;   // m
// A rendered item's measured size against its kind's size in the catalogue.
inline constexpr double kSizeTolerance = 0.3;

inline double difficulty(int level) {
    return double(std::clamp(level, 1, kLevelCount) - 1) / double(kLevelCount - 1);
}

// True for the levels whose panel names the items in words.
inline bool isWordLevel(int level) {
    return level % 3 == 0;
}
// How many items a level hides: 12 at the start, 14 at the end.
inline int itemCount(int level) {
    return 12 + (level - 1) * 3 / kLevelCount;
}

struct Bands {
    double contrastLow, contrastHigh;  // CIEDE2000 between an item and its ring
    double coveredLow, coveredHigh;    // share of an item hidden by what stands in front
    double coveredMeanLow;             // the level's mean share at least this
};
// Every item is partly hidden, more so the further the player has come; the part
// left in view stays large enough to recognise.
inline Bands bandsFor(int level) {
    const double t = difficulty(level);
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    return {2.0, lerp(60, 35), lerp(0.05, 0.20), lerp(0.40, 0.60), lerp(0.12, 0.28)};
}

// The layout a level's scene.json says it was made with ("layout_version"; none is
// 1). Levels of layout 2 hide every item partly and are held to bandsFor; levels of
// layout 1, laid out before that, keep the bands they were made for until they are
// rendered again.
inline constexpr int kLayoutVersion = 2;
inline Bands olderBandsFor(int level) {
    const double t = difficulty(level);
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    return {2.0, lerp(60, 35), 0.0, lerp(0.40, 0.60), lerp(0.01, 0.06)};
}
inline constexpr int kOlderMinVisibleLong = 36;
inline constexpr int kOlderMinVisibleShort = 10;

}  // namespace content
