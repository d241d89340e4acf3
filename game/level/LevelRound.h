#pragma once
// The rules of one round of a level, apart from the scene that shows it: the
// countdown, the finds and their batches, misses, the win and the loss, the
// seconds used and the stars they earn. The level scene's controller (Level)
// keeps one and shows what it decides; tests drive it directly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/random/Random.h"

namespace game {

class LevelRound {
  public:
    static constexpr int kBatch = 4;          // items asked for at a time
    static constexpr int kItemsToWin = 12;    // finds that win the level
    static constexpr float kMissPenalty = 3;  // seconds a miss costs
    static constexpr int kStars = 3;
    // One chance in kHintGrantChances of a hint on a first three-star win.
    static constexpr int kHintGrantChances = 4;

    // A round with `seconds` on the clock, paused until the title has gone.
    explicit LevelRound(float seconds) : timer(seconds), length_(seconds) {}

    float timer;                       // remaining seconds
    bool pause = true;                 // timer stopped, finds and misses ignored
    bool gameover = false;             // the level was lost
    std::int32_t destroy_count = 0;    // finds since the last batch
    std::int32_t destroyed_count = 0;  // finds in this round

    // Runs the countdown by one frame (nothing while paused).
    void tick(double seconds);

    // What one reported find did.
    struct Find {
        bool counted = false;    // false while paused: the find is ignored
        bool nextBatch = false;  // the fourth find since the last batch
        bool won = false;        // the twelfth find: the round is over
    };
    Find find();

    // A tap that found nothing: false (and nothing changes) while paused. The
    // timer may go below zero; the next check ends the round.
    bool miss();

    // True once, when the timer has gone below zero: the round is lost and
    // paused.
    bool loseIfOutOfTime();

    // Which items of `waiting` not yet asked for a new batch asks for, as
    // positions to take one after the other from the shrinking list. Empty
    // when fewer than a batch are waiting.
    static std::vector<std::size_t> drawBatch(std::size_t waiting, platform::Random& rng);

    // Whole seconds used, a started second counting as a whole one.
    std::int32_t secondsUsed() const;
    // Stars earned by the seconds used (0 to 3).
    int stars() const;
    // The best time to store after a win: the seconds used when no time was
    // stored (`previous` < 0) or when they beat it; `previous` otherwise.
    std::int32_t bestTime(std::int32_t previous) const;
    // Whether a win grants an extra hint: three stars on the first win, and
    // one draw in four.
    bool grantsHint(bool firstWin, platform::Random& rng) const;

  private:
    float length_;
};

}  // namespace game
