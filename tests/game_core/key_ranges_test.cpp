// Planted store values: each integer key with a plain range reads a value
// outside it as the nearest valid one, so no control goes dead.
#include <gtest/gtest.h>

#include <string>

#include "game/core/KeyRanges.h"
#include "game/core/Keys.h"
#include "platform/store/Store.h"
#include "tests/support/log_recorder.h"

namespace {

struct PlantedCase {
    std::string key;
    std::int32_t stored, def, reads;
};

TEST(KeyRanges, PlantedValuesReadAsTheNearestValidOne) {
    const PlantedCase cases[] = {
        // A negative hint count left the hint button dead, with no video offered.
        {"countHints", -5, 0, 0},
        {"countHints", -1, -1, 0},  // planted, not absent: the start menu keeps it
        {"countHints", 2147483647, 0, game::kMaxStoredHints},  // one more would overflow
        {"countHints", 3, 0, 3},
        {game::levelScoreKey(7), -40, -1, 0},
        {game::levelScoreKey(7), 1000000, -1, 135},
        {game::levelScoreKey(7), 51, -1, 51},
        // Locks and on-only-for-1 flags keep the meaning every reader gives them.
        {game::levelLockKey(9), -3, 1, 1},
        {game::levelLockKey(9), 0, 1, 0},
        {"enable_music", 7, 1, 0},
        {"allowDeletePassedLevels", -2, 1, 0},
        // Flags that readers took as set or unset by different tests now agree.
        {"downloaderFirstShowed", 9, 0, 1},
        {"allowUseMobileInternet", -1, 0, 0},
        // Keys whose every value means something are read as they are.
        {"countStarsForDeletePassedlevels", 7, -1, 7},
        {"GDPR_Ads", 5, 0, 5},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.stored));
        platform::MemoryStore inner;
        platform::RangedStore store(inner, game::keyRange);
        inner.setInt(c.key, c.stored);
        testsupport::LogRecorder logs;
        EXPECT_EQ(store.getInt(c.key, c.def), c.reads);
        EXPECT_EQ(logs.lines().size(), c.reads == c.stored ? 0u : 1u);
    }
}

TEST(KeyRanges, OnlyWholeLevelKeysHaveTheLevelRanges) {
    EXPECT_TRUE(game::keyRange("level_120_lock"));
    EXPECT_FALSE(game::keyRange("level__lock"));
    EXPECT_FALSE(game::keyRange("level_x_score"));
    EXPECT_FALSE(game::keyRange("window_width"));
}

}  // namespace
