#include "game/core/KeyRanges.h"

#include <algorithm>
#include <cctype>

#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"

namespace game {
namespace {

// "level_<N>_<suffix>" for a decimal N.
bool isLevelKey(std::string_view key, std::string_view suffix) {
    constexpr std::string_view kPrefix = "level_";
    if (key.size() <= kPrefix.size() + suffix.size() || !key.starts_with(kPrefix) ||
        !key.ends_with(suffix))
        return false;
    const std::string_view n =
        key.substr(kPrefix.size(), key.size() - kPrefix.size() - suffix.size());
    return std::all_of(n.begin(), n.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::optional<platform::IntRange> keyRange(std::string_view key) {
    using platform::IntRange;
    // A count: 0 or more.
    if (key == keys::countHints) return IntRange{0, kMaxStoredHints, std::nullopt};
    // Flags that every reader takes as done (or allowed) for anything but 0.
    if (key == keys::downloaderFirstShowed || key == keys::firstTimeUnpackStartLevels ||
        key == keys::rating_showed || key == keys::allowUseMobileInternet)
        return IntRange{0, 1, std::nullopt};
    // Flags read as on only for 1: any other value already means off, and
    // keeps meaning it.
    if (key == keys::enable_music || key == keys::enable_sounds ||
        key == keys::allowDeletePassedLevels)
        return IntRange{0, 1, 0};
    // A lock: 0 unlocked; any other value already means locked, and keeps meaning it.
    if (isLevelKey(key, "_lock")) return IntRange{0, 1, 1};
    // A best time in whole seconds, at most the timer's length.
    if (isLevelKey(key, "_score"))
        return IntRange{0, static_cast<std::int32_t>(Level_Manager::getTimer()), std::nullopt};
    return std::nullopt;
}

}  // namespace game
