// The rules of a round on their own: no engine, no scene.
#include <gtest/gtest.h>

#include <optional>

#include "game/level/LevelRound.h"

namespace {

using game::LevelRound;

// Always draws the lowest value of the range plus `offset`, held in range.
class StepRandom final : public platform::Random {
  public:
    // An offset of 0 picks the lowest value; a large one such as 100 is held at the highest.
    explicit StepRandom(int offset) : offset_(offset) {}
    // The upper bound is inclusive: range(0, 3) gives 1 with an offset of 1, and 3 with 100. If hi
    // is below lo, the result is lo.
    int range(int lo, int hi) override { return std::min(lo + offset_, std::max(lo, hi)); }
    float value01() override { return 0; }

  private:
    int offset_;
};

// A round starts paused, so this clears the pause; otherwise finds, misses and ticks would be
// ignored.
LevelRound playing(float seconds = 135) {
    LevelRound r(seconds);
    r.pause = false;
    return r;
}

TEST(LevelRound, FindsComeInBatchesOfFourAndTheTwelfthWins) {
    LevelRound r = playing();
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const LevelRound::Find f = r.find();
        EXPECT_TRUE(f.counted);
        // The twelfth find reports both a new batch and the win, so a caller must handle the two
        // together.
        EXPECT_EQ(f.nextBatch, n % 4 == 0);
        EXPECT_EQ(f.won, n == 12);
        EXPECT_EQ(r.destroyed_count, n);
        EXPECT_EQ(r.destroy_count, n % 4);
        EXPECT_EQ(r.pause, n == 12);
    }
    // Paused after the win: a late find is ignored.
    EXPECT_FALSE(r.find().counted);
    EXPECT_EQ(r.destroyed_count, 12);
}

TEST(LevelRound, WhilePausedTheClockFindsAndMissesAllStand) {
    LevelRound r(135);  // paused until the title has gone
    r.tick(1);
    EXPECT_FALSE(r.miss());
    EXPECT_FALSE(r.find().counted);
    EXPECT_EQ(r.timer, 135);
    EXPECT_EQ(r.destroyed_count, 0);
}

TEST(LevelRound, MissesCostThreeSecondsAndTheRoundIsLostOnceBelowZero) {
    LevelRound r = playing(5);
    // True means that the miss was counted, not that the round is lost. The timer goes from 5 to
    // 2, then to 0.5 after the tick, and the second miss takes it to -2.5.
    EXPECT_TRUE(r.miss());
    EXPECT_FLOAT_EQ(r.timer, 2);
    EXPECT_FALSE(r.loseIfOutOfTime());
    r.tick(1.5);
    EXPECT_FALSE(r.loseIfOutOfTime());
    EXPECT_TRUE(r.miss());  // below zero: the next check ends the round
    EXPECT_TRUE(r.loseIfOutOfTime());
    EXPECT_TRUE(r.pause && r.gameover);
    EXPECT_FALSE(r.loseIfOutOfTime());  // only once
}

TEST(LevelRound, SecondsUsedCountAStartedSecondAndDecideStarsAndBestTime) {
    // 85.8 s left means 49.2 s used, counted as 50 and worth three stars; 84.6 s left gives 51 and
    // two. The rows also show 65 with two stars and 77 with one.
    const struct {
        float left;
        std::int32_t used;
        int stars;
        std::optional<std::int32_t> previous;
        std::int32_t best;
    } cases[] = {
        {85.8f, 50, 3, std::nullopt, 50}, {84.6f, 51, 2, 60, 51},
        {84.6f, 51, 2, 51, 51},           {84.6f, 51, 2, 50, 50},  // not better
        {70.0f, 65, 2, std::nullopt, 65}, {58.5f, 77, 1, std::nullopt, 77},
        {10.0f, 125, 0, 90, 90},          {0.5f, 135, 0, std::nullopt, 135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        LevelRound r = playing();
        r.timer = c.left;
        EXPECT_EQ(r.secondsUsed(), c.used);
        EXPECT_EQ(r.stars(), c.stars);
        // A previous time of -1 stands for none, so the new time is taken as the best.
        EXPECT_EQ(r.bestTime(c.previous.value_or(-1)), c.best);
    }
}

TEST(LevelRound, AHintIsGrantedOnAFirstThreeStarWinOnOneDrawInFour) {
    // 100 s left is 36 s used, three stars. 60 s left is 76, one short of the 77 that earns a
    // single star above.
    const struct {
        float left;
        bool firstWin;
        int draw;
        bool grants;
    } cases[] = {
        {100, true, 0, true},   {100, true, 1, false}, {100, true, 3, false},
        {100, false, 0, false}, {60, true, 0, false},  // two stars
    };
    for (const auto& c : cases) {
        LevelRound r = playing();
        r.timer = c.left;
        StepRandom draws(c.draw);
        EXPECT_EQ(r.grantsHint(c.firstWin, draws), c.grants)
            << c.left << " " << c.firstWin << " " << c.draw;
    }
}

TEST(LevelRound, ABatchTakesFourOfTheWaitingItemsOrNoneWhenFewerWait) {
    StepRandom last(100);  // always the last waiting item
    // Each position refers to the list after the earlier picks were removed, so a caller must
    // erase in this order. That is why four zeros name four different items.
    EXPECT_EQ(LevelRound::drawBatch(6, last), (std::vector<std::size_t>{5, 4, 3, 2}));
    StepRandom first(0);
    EXPECT_EQ(LevelRound::drawBatch(4, first), (std::vector<std::size_t>{0, 0, 0, 0}));
    EXPECT_TRUE(LevelRound::drawBatch(3, first).empty());
}

}  // namespace
