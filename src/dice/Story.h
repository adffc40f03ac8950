#pragma once

#include "Dice.h"

#include <span>
#include <vector>

namespace dice {

// How an open-ended die reached its result: the rolls that were added, a maximum face for each
// roll that was rolled again and then the last one. A 15 on a d6 is 6 + 6 + 3. A result no
// larger than sides is one roll. The result of an open-ended die is never a whole multiple of
// sides, so the rolls follow from the result alone. Needs result >= 1.
std::vector<DieResult> OpenEndedRolls(DieResult result, int sides);

// Every die of a press shows a 1; false for a press with no dice.
bool EveryDieShowsOne(std::span<const DieResult> dice);

} // namespace dice
