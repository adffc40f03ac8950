/*
 * Reads finished dice back: one result into the rolls behind it, and a whole press for all ones.
 */
#include "Story.h"

#include <algorithm>

namespace dice {

std::vector<DieResult> OpenEndedRolls(DieResult result, int sides) {
    if (sides < 2 || result <= sides) {
        return {result};
    }
    // The - 1 leaves a last roll of 1 to sides: 15 on a d6 gives 14 / 6 = 2 sixes and 15 - 12 = 3.
    const DieResult maximums = (result - 1) / sides;
    std::vector<DieResult> rolls(static_cast<std::size_t>(maximums), sides);
    rolls.push_back(result - maximums * sides);
    return rolls;
}

bool EveryDieShowsOne(std::span<const DieResult> dice) {
    return !dice.empty() &&
           std::all_of(dice.begin(), dice.end(), [](DieResult d) { return d == 1; });
}

} // namespace dice
