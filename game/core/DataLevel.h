#pragma once
// The level description ("data.json" of a level archive): where each item sits on
// the picture, where its tap area is, whether the panel names items by words, and
// the level's name term. Lengths are in description units (picture pixels, origin
// at the picture's lower-left corner, y up); the scene shows them at half size.
//
// Of the engine it uses only the header-only vector type, so that the content
// tools can use it too.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
// A point of a description: a JSON object {"x": .., "y": .., "z": ..}.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Vec3, x, y, z)
}  // namespace engine

namespace game {

// Only x and y of the description's points are used.
using engine::Vec3;

struct DataLevel {
    int index = 0;
    std::vector<Vec3> imgPos;   // per item: lower-left corner of its picture
    std::vector<Vec3> imgSize;  // per item: width and height of its picture
    std::vector<Vec3> btnPos;   // per item: tap area's lower-left corner, relative to the item
    std::vector<Vec3> btnSize;  // per item: tap area's width and height
    bool isTextItems = false;   // true: the panel shows item_text words, not p-k.png
    std::vector<std::string> item_text;  // per item: term of its word
    std::string levelName;               // term of the level's name

    DataLevel() = default;
    DataLevel(int index, std::vector<Vec3> imgPos, std::vector<Vec3> imgSize,
              std::vector<Vec3> btnPos, std::vector<Vec3> btnSize, bool isTextItems,
              std::vector<std::string> item_text, std::string levelName);

    bool operator==(const DataLevel&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DataLevel, index, imgPos, imgSize, btnPos, btnSize,
                                                isTextItems, item_text, levelName)

// The most items a description may list: far above what a level shows (about
// 20), far below what would stall the scene.
inline constexpr std::size_t kMaxLevelItems = 200;
// The longest description text: a level's is a few kilobytes; parsing megabytes
// would cost seconds and hundreds of megabytes before any check could refuse it.
inline constexpr std::size_t kMaxDescriptionBytes = 256 << 10;

// Maps description text onto a record. Absent keys keep their empty defaults and
// unknown keys are ignored. Gives nothing, with one log line, for invalid JSON, a
// top level that is not an object, text longer than kMaxDescriptionBytes, a
// value of the wrong type, a number its field
// cannot hold, more than kMaxLevelItems items in any list, or a position or size
// (x or y) that is not finite, is negative or is too small to be a normal
// number: such a level could never be won. Empty text gives nothing without a
// line (whoever read it has already said why it is missing).
std::optional<DataLevel> parseDataLevel(std::string_view text);

// The record as JSON text (indented by `indent` spaces when >= 0).
std::string dataLevelToJson(const DataLevel& level, int indent = -1);

}  // namespace game
