#pragma once
// Draws the levels: one picture per level with its findable items, their panel
// pictures, a preview and the description. Same seed and level, same bytes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/DataLevel.h"
#include "tools/content/Encode.h"

namespace content {

inline constexpr int kLevelCount = 120;
inline constexpr int kPanelPictureSize = 150;
inline constexpr int kPreviewWidth = 256;
inline constexpr int kPreviewHeight = 144;

struct LevelFiles {
    int index = 0;
    game::DataLevel data;
    // File names inside the level's folder ("data.json", "bg2.jpg", "f-1.jpg", ...),
    // in the order the archive keeps them.
    std::vector<std::pair<std::string, Bytes>> files;
    // Files the validator reads beside the archive, never packed: "scene.json" (layout,
    // how each item is held, the distractors), "support.png" (what can hold an item)
    // and "m-k.png" (item k's body: visible or covered).
    std::vector<std::pair<std::string, Bytes>> checks;
};

// The setting and variant of a level: twenty settings, six variants each.
int settingOf(int level);
int variantOf(int level);

// The bands the generator aims at and the validator holds it to: contrast between an
// item and its ring (CIEDE2000), share of an item covered by scenery.
struct Bands {
    double contrastLow, contrastHigh;
    double coveredHigh;     // every item at most this
    double coveredMeanLow;  // the level's mean at least this
};
Bands bandsFor(int level);
// Smallest visible part and tap area, in picture pixels (the scene shows the picture
// at half size: 88 pixels are 44 on a 1280 x 720 screen at zoom 1).
inline constexpr int kMinTapSize = 88;
inline constexpr int kMinVisibleLong = 88;
inline constexpr int kMinVisibleShort = 32;

// Level names and item words the generator uses, as terms of the localization table.
std::string levelNameTerm(int level);
std::vector<std::string> allLevelNameTerms();
std::vector<std::string> allItemTerms();

// True for the levels whose panel names the items in words.
bool isWordLevel(int level);
// How many items the level hides (12 to 20, growing with the level).
int itemCount(int level);

LevelFiles generateLevel(std::uint64_t seed, int level);

// Writes the level's files below outDir/<index>/; false (and a log line) on failure.
bool writeLevelFolder(const LevelFiles& level, const std::string& outDir);

// Generates levels first..last on `jobs` threads into outDir; returns how many failed.
int generateLevels(std::uint64_t seed, const std::string& outDir, int first, int last, int jobs);

}  // namespace content
