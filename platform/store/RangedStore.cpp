#include <limits>

#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace platform {

std::int32_t RangedStore::getInt(std::string_view key, std::int32_t def) {
    const std::int32_t value = inner_.getInt(key, def);
    const std::optional<IntRange> range = rangeOf_ ? rangeOf_(key) : std::nullopt;
    if (!range || (value >= range->lo && value <= range->hi)) return value;
    // The caller's own default (say -1 for "absent") is never replaced: ask
    // again with another default to tell an absent key from a stored value.
    if (value == def) {
        const std::int32_t other = def == std::numeric_limits<std::int32_t>::min()
                                       ? std::numeric_limits<std::int32_t>::max()
                                       : std::numeric_limits<std::int32_t>::min();
        if (inner_.getInt(key, other) == other) return def;
    }
    const std::int32_t read =
        range->outside ? *range->outside : (value < range->lo ? range->lo : range->hi);
    std::lock_guard lock(mutex_);
    if (logged_.emplace(std::string(key), value).second) {
        log("store: " + printableForLog(key) + " holds " + std::to_string(value) + ", outside " +
            std::to_string(range->lo) + " to " + std::to_string(range->hi) + "; read as " +
            std::to_string(read));
    }
    return read;
}

}  // namespace platform
