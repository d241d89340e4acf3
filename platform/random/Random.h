#pragma once
// Random numbers. Game code asks the process-wide source; tests install a seeded one.
#include <cstdint>
#include <random>

namespace platform {

class Random {
  public:
    virtual ~Random() = default;
    // A whole number from lo to hiInclusive, both included; lo when hiInclusive < lo.
    virtual int range(int lo, int hiInclusive) = 0;
    // A number in [0, 1).
    virtual float value01() = 0;
};

// A Mersenne Twister source; the same seed gives the same sequence on this toolchain.
class SeededRandom final : public Random {
  public:
    // Seeded from the time and the system's entropy source.
    SeededRandom();
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    int range(int lo, int hiInclusive) override;
    float value01() override;

  private:
    std::mt19937_64 engine_;
};

// The source of the innermost ServiceScope (platform/services/Services.h); one
// seeded from the time outside them. Main thread only, like the game code that
// uses it.
Random& defaultRandom();

}  // namespace platform
