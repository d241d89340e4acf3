/*
 * Turns the text of a level description into a DataLevel, or refuses it with a logged reason. The
 * checks in parseDataLevel run in a fixed order, each protecting the next step: text length before
 * parsing, list lengths and number ranges before mapping, then a comparison of the mapped record
 * with the input, and last the positions and sizes. The helpers return an empty string for success
 * and the reason otherwise.
 */
#include "game/core/DataLevel.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {
namespace {

using nlohmann::json;

constexpr int kMaxDepth = 8;  // the record nests three deep

// A number the field it lands in can hold: converting one that it cannot is
// undefined, so this is checked before mapping. "index" is the one int field;
// every other number lands in a float.
bool fitsField(double v, bool intField) {
    if (!std::isfinite(v)) return false;
    if (intField)
        return v >= double(std::numeric_limits<int>::min()) &&
               v <= double(std::numeric_limits<int>::max());
    // The largest float is about 3.4e38, so 1e39 is refused although a double holds it easily.
    return std::fabs(v) <= double(std::numeric_limits<float>::max());
}

// Empty when every number fits; otherwise what is wrong.
std::string checkNumbers(const json& value, bool intField, int depth) {
    // The walk also enters keys the record ignores, so deep nesting under an unknown key refuses
    // the text as well. The limit bounds the recursion.
    if (depth > kMaxDepth) return "nested too deeply";
    // Numbers written as integers are passed over: even the largest 64-bit one lies within a
    // float's range, and one too big for index is left to the comparison made after mapping.
    if (value.is_number_float() && !fitsField(value.get<double>(), intField))
        return "a number out of range";
    if (value.is_array()) {
        for (const json& v : value)
            if (std::string why = checkNumbers(v, false, depth + 1); !why.empty()) return why;
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Only the top-level "index" lands in the int field; the same key inside a nested
            // object is checked as a float.
            const bool isIndex = depth == 0 && it.key() == "index";
            if (std::string why = checkNumbers(it.value(), isIndex, depth + 1); !why.empty())
                return why;
        }
    }
    return {};
}

// A position or size component a level can be won with.
bool usable(float v) {
    // Zero is allowed, while a subnormal value such as 1e-40f is refused, as the smallest normal
    // float is about 1.2e-38.
    return std::isfinite(v) && v >= 0 && (v == 0 || std::isnormal(v));
}

// Leaves z unchecked, since only x and y are used. Each list is checked by itself; the lengths of
// the lists are not compared with each other.
std::string checkRecord(const DataLevel& level) {
    const std::pair<const char*, const std::vector<Vec3>*> lists[] = {{"imgPos", &level.imgPos},
                                                                      {"imgSize", &level.imgSize},
                                                                      {"btnPos", &level.btnPos},
                                                                      {"btnSize", &level.btnSize}};
    for (const auto& [name, list] : lists) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Vec3& v = (*list)[i];
            if (!usable(v.x) || !usable(v.y))
                return std::string(name) + "[" + std::to_string(i) +
                       "] is negative, not finite or too small";
        }
    }
    return {};
}

}  // namespace

DataLevel::DataLevel(int index_, std::vector<Vec3> imgPos_, std::vector<Vec3> imgSize_,
                     std::vector<Vec3> btnPos_, std::vector<Vec3> btnSize_, bool isTextItems_,
                     std::vector<std::string> item_text_, std::string levelName_)
    : index(index_),
      imgPos(std::move(imgPos_)),
      imgSize(std::move(imgSize_)),
      btnPos(std::move(btnPos_)),
      btnSize(std::move(btnSize_)),
      isTextItems(isTextItems_),
      item_text(std::move(item_text_)),
      levelName(std::move(levelName_)) {}

std::optional<DataLevel> parseDataLevel(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto refuse = [](const std::string& why) {
        platform::log("level description: " + why + "; the level is not loaded");
        return std::nullopt;
    };
    // The limit itself still passes: 256 << 10 is 262144 bytes, and one byte more is refused.
    if (text.size() > kMaxDescriptionBytes)
        return refuse(std::to_string(text.size()) + " bytes, more than " +
                      std::to_string(kMaxDescriptionBytes));
    try {
        // With exceptions turned off, broken JSON comes back as a discarded value. The
        // json::exception handler below is therefore mainly for the mapping, which throws when a
        // value has the wrong type.
        const json input = json::parse(text, nullptr, false);
        if (input.is_discarded()) return refuse("invalid JSON");
        if (!input.is_object()) return refuse("not a JSON object");
        // Counted before mapping: a list of a million items costs nothing then.
        for (const char* list : {"imgPos", "imgSize", "btnPos", "btnSize", "item_text"}) {
            const auto found = input.find(list);
            if (found != input.end() && found->is_array() && found->size() > kMaxLevelItems)
                return refuse(std::string(list) + " lists " + std::to_string(found->size()) +
                              " items, more than " + std::to_string(kMaxLevelItems));
        }
        if (std::string why = checkNumbers(input, false, 0); !why.empty()) return refuse(why);
        DataLevel level = input.get<DataLevel>();
        // Mapping turns an index of 2.5 into 2 without any error. Writing the record back to JSON
        // and comparing it with the input brings such a silent change to light.
        const std::string lost = platform::json_detail::lostNumber(input, json(level), "");
        if (!lost.empty()) return refuse(lost + " is not a whole number that fits its field");
        if (std::string why = checkRecord(level); !why.empty()) return refuse(why);
        return level;
    } catch (const json::exception& e) {
        return refuse(std::string("a value of the wrong type (") + e.what() + ")");
    } catch (const std::exception& e) {
        // Other standard exceptions, such as a failed allocation, also end as a refusal and do not
        // reach the caller.
        return refuse(e.what());
    }
}

std::string dataLevelToJson(const DataLevel& level, int indent) {
    return platform::toJson(level, indent);
}

}  // namespace game
