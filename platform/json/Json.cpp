/*
 * Finds the first integer that changed when JSON text was mapped to a record, by walking the input
 * and the record's own JSON side by side.
 */
#include "platform/json/Json.h"

namespace platform::json_detail {

std::string lostNumber(const nlohmann::json& input, const nlohmann::json& mapped,
                       const std::string& where) {
    if (mapped.is_object() && input.is_object()) {
        for (auto it = mapped.begin(); it != mapped.end(); ++it) {
            const auto found = input.find(it.key());
            // A key the text lacks kept its default, so there is nothing to compare.
            if (found == input.end()) continue;
            // The path grows on the way down: from an empty start, "a", then "a[2]", then
            // "a[2].x", which ends up reported as "field a[2].x".
            std::string lost =
                lostNumber(*found, it.value(), where.empty() ? it.key() : where + "." + it.key());
            if (!lost.empty()) return lost;
        }
        return {};
    }
    if (mapped.is_array() && input.is_array()) {
        const std::size_t n = std::min(mapped.size(), input.size());
        for (std::size_t i = 0; i < n; ++i) {
            std::string lost =
                lostNumber(input[i], mapped[i], where + "[" + std::to_string(i) + "]");
            if (!lost.empty()) return lost;
        }
        return {};
    }
    // Numbers compare by value across their kinds: 7.0 equals 7, 7.9 does not.
    if (mapped.is_number_integer() && input.is_number() && input != mapped)
        return where.empty() ? std::string("the value") : "field " + where;
    return {};
}

}  // namespace platform::json_detail
