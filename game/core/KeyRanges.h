#pragma once
// The values each integer key of the store may hold (see Keys.h). A stored
// value outside them (a store file edited by hand, a value from some other
// build) reads as the nearest valid one, so no count goes below 0 and no flag
// means two things to two readers. Keys whose every value has a meaning of
// its own (the deletion mode, the consent answer, the window placement) have
// no range.
#include <optional>
#include <string_view>

#include "platform/store/Store.h"

namespace game {

// The most hints a stored count reads as: far above what play can reach (5 at
// the start and one per first three-star win), and small enough that adding
// one never overflows.
inline constexpr int kMaxStoredHints = 999;

// The range of a key, or nothing when every value is valid.
std::optional<platform::IntRange> keyRange(std::string_view key);

}  // namespace game
