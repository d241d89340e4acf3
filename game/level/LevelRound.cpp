/*
 * Keeps one round's clock and counts as plain state changes, with no scene attached. tick and miss
 * only lower the timer; loseIfOutOfTime turns a negative timer into a loss, so it has to be polled
 * after them. A win or a loss sets pause, and while it is set tick, find and miss change nothing.
 */
#include "game/level/LevelRound.h"

#include <algorithm>

#include "game/core/Level_Manager.h"

namespace game {

void LevelRound::tick(double seconds) {
    if (!pause) timer -= static_cast<float>(seconds);
}

LevelRound::Find LevelRound::find() {
    Find result;
    if (pause) return result;
    result.counted = true;
    destroyed_count += 1;
    destroy_count += 1;
    if (destroy_count == kBatch) {
        result.nextBatch = true;
        destroy_count = 0;
    }
    // Tested apart from the batch: the twelfth find also fills the third batch of four, so its
    // result has nextBatch and won both set.
    if (destroyed_count == kItemsToWin) {
        result.won = true;
        pause = true;
    }
    return result;
}

bool LevelRound::miss() {
    if (pause) return false;
    timer -= kMissPenalty;
    return true;
}

bool LevelRound::loseIfOutOfTime() {
    if (timer >= 0 || gameover) return false;
    pause = true;
    gameover = true;
    return true;
}

std::vector<std::size_t> LevelRound::drawBatch(std::size_t waiting, platform::Random& rng) {
    std::vector<std::size_t> picks;
    if (waiting < static_cast<std::size_t>(kBatch)) return picks;
    // The upper bound shrinks with each pick: with 10 waiting it is 9, 8, 7, then 6. The caller
    // must remove each picked item before using the next position.
    for (int k = 0; k < kBatch; ++k, --waiting) {
        picks.push_back(static_cast<std::size_t>(rng.range(0, static_cast<int>(waiting) - 1)));
    }
    return picks;
}

// With 60 seconds on the clock and 45.5 left, this gives 60 - 45 = 15.
std::int32_t LevelRound::secondsUsed() const {
    // The remaining time truncates towards zero, so a started second counts.
    return static_cast<std::int32_t>(length_) - static_cast<std::int32_t>(timer);
}

int LevelRound::stars() const {
    return std::min(Level_Manager::getCountStarsByTime(secondsUsed()), kStars);
}

std::int32_t LevelRound::bestTime(std::int32_t previous) const {
    const std::int32_t used = secondsUsed();
    return previous < 0 || used < previous ? used : previous;
}

bool LevelRound::grantsHint(bool firstWin, platform::Random& rng) const {
    // The draw comes last, so other wins use up no random number.
    return stars() == kStars && firstWin && rng.range(0, kHintGrantChances - 1) == 0;
}

}  // namespace game
