// Level descriptions: what is accepted maps back to the same record.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz/support/FuzzSupport.h"
#include "game/core/DataLevel.h"

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto level = game::parseDataLevel(text);
    // Refusing an input is a valid outcome; the checks below apply only to accepted records.
    if (!level) return 0;
    fuzz::require(level->imgPos.size() <= game::kMaxLevelItems, "item limit");
    for (const auto& list : {level->imgPos, level->imgSize, level->btnPos, level->btnSize})
        for (const auto& v : list)
            fuzz::require(std::isfinite(v.x) && std::isfinite(v.y) && v.x >= 0 && v.y >= 0,
                          "usable numbers");
    // The round trip has two demands: the written text must parse for every accepted record, while
    // full equality is required only if the level name and item texts came back unchanged, since
    // replaced bytes would make the records differ.
    const auto again = game::parseDataLevel(game::dataLevelToJson(*level));
    fuzz::require(again.has_value(), "a written record reads back");
    // Text fields may hold invalid UTF-8, which writing replaces.
    if (again->levelName == level->levelName && again->item_text == level->item_text)
        fuzz::require(*again == *level, "a written record reads back the same");
    return 0;
}
