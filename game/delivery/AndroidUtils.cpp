/*
 * Each call measures the device afresh, and the percentage is built from two figures already cut
 * to whole MiB.
 */
#include "game/delivery/AndroidUtils.h"

#include <optional>

#include "platform/device/DefaultDevice.h"

namespace game {
namespace {

constexpr std::uint64_t kMiB = 1048576;

std::int64_t toMiB(std::optional<std::uint64_t> bytes) {
    return bytes ? static_cast<std::int64_t>(*bytes / kMiB) : 0;
}

}  // namespace

std::int64_t AndroidUtils::getFreeSpace() {
    return toMiB(platform::defaultDevice().freeBytes());
}

std::int64_t AndroidUtils::getAllSpace() {
    return toMiB(platform::defaultDevice().totalBytes());
}

int AndroidUtils::getFreeSpacePercent() {
    const auto free = static_cast<float>(getFreeSpace());
    const auto all = static_cast<float>(getAllSpace());
    // An unmeasured total, or one below 1 MiB, arrives here as 0; returning early keeps the
    // division defined.
    if (all <= 0) return 0;
    return static_cast<int>(free / all * 100.0f);
}

}  // namespace game
