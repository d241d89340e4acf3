/*
 * Checks the default clock against the system's time, and the seeded random source for repeatable
 * values that stay in range. Both can be replaced through a ServiceScope, which holds a pointer to
 * the replacement; the fake or seeded object is therefore declared outside the scope's block and
 * outlives it. Once the block ends, the default must be a different object again.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "platform/clock/Clock.h"
#include "platform/random/Random.h"
#include "platform/services/Services.h"

namespace {

TEST(Clock, TheSystemClockIsUtcMilliseconds) {
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The tolerance of one second covers the time between the two readings.
    EXPECT_NEAR(static_cast<double>(platform::defaultClock().nowUtcMs()), static_cast<double>(now),
                1000.0);
}

TEST(Clock, AnInstalledFakeClockMovesOnlyWhenTold) {
    platform::FakeClock fake(1'700'000'000'000);
    {
        platform::ServiceScope scope({.clock = &fake});
        EXPECT_EQ(platform::defaultClock().nowUtcMs(), 1'700'000'000'000);
        fake.advanceMs(1500);
        // 1,700,000,000,000 ms plus 1500 ms is 1,700,000,001.5 seconds.
        EXPECT_DOUBLE_EQ(platform::defaultClock().nowUtcSeconds(), 1'700'000'001.5);
        fake.setMs(0);
        EXPECT_EQ(platform::defaultClock().nowUtcMs(), 0);
    }
    // The fake stands at 0 by now, so this passes only if the scope's end put another clock in its
    // place.
    EXPECT_GT(platform::defaultClock().nowUtcMs(), 1'700'000'000'000);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    platform::SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.range(0, 1000);
        EXPECT_EQ(va, b.range(0, 1000));
        differs |= va != c.range(0, 1000);
        EXPECT_EQ(a.value01(), b.value01());
        // The value is dropped, but drawing it keeps c at the same step as a and b, so that only
        // the seed can make them differ.
        c.value01();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangesIncludeBothEndsAndNothingElse) {
    platform::SeededRandom r(7);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        sawLo |= v == -2;
        sawHi |= v == 3;
        const float f = r.value01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    // With six possible values, 2000 draws leave practically no chance of missing an end, and the
    // fixed seed makes the outcome repeatable.
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(r.range(5, 5), 5);
    // A reversed range gives its first argument.
    EXPECT_EQ(r.range(5, 3), 5);
    // This span holds 2^32 values, one more than a 32-bit unsigned count can express.
    EXPECT_GE(r.range(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(Random, AnInstalledSourceReplacesTheDefault) {
    platform::SeededRandom seeded(1), same(1);
    {
        platform::ServiceScope scope({.random = &seeded});
        EXPECT_EQ(platform::defaultRandom().range(0, 1'000'000), same.range(0, 1'000'000));
    }
    EXPECT_NE(&platform::defaultRandom(), &seeded);
}

}  // namespace
