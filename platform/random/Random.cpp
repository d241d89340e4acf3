#include "platform/random/Random.h"

#include <chrono>

namespace platform {
namespace {

std::uint64_t timeSeed() {
    const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::uint64_t seed = static_cast<std::uint64_t>(t);
    try {
        std::random_device rd;
        seed ^= (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    } catch (...) {
        // No entropy device: the time alone will do for a game.
    }
    return seed;
}

}  // namespace

SeededRandom::SeededRandom() : engine_(timeSeed()) {}

int SeededRandom::range(int lo, int hiInclusive) {
    if (hiInclusive <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hiInclusive)(engine_);
}

float SeededRandom::value01() {
    // 24 random bits map exactly onto the floats of [0, 1) with even spacing,
    // so the result can never round up to 1.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace platform
