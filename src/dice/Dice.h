#pragma once

#include "RandomSource.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dice {

// A number typed into an entry box: a count of dice or a target number.
using Number = std::int16_t;

// One die's result. Wider than Number so that an open-ended sum is never wrapped.
using DieResult = std::int64_t;
using Results = std::vector<DieResult>;

// Successes, highest and total of one batch; all 0 for a batch with no dice.
struct Tally {
    std::int64_t successes = 0;
    DieResult highest = 0;
    std::int64_t total = 0;

    friend bool operator==(const Tally&, const Tally&) = default;
};

// floor(u * sides) + 1 for one uniform value: 1 to sides. Needs sides >= 1.
DieResult RollDie(UniformSource& source, int sides);

// A die rolled again, and the roll added, while the newest roll shows the maximum face.
// The result is never a whole multiple of sides. Needs sides >= 2; with fewer it is a plain die,
// since a one-sided die would show its maximum for ever.
DieResult RollOpenEnded(UniformSource& source, int sides);

// count dice in roll order; none when count <= 0. An open-ended die draws its re-rolls
// straight after its first roll, before the next die begins.
Results RollBatch(UniformSource& source, Number count, int sides, bool openEnded);

// A success is a result at least target.
Tally BatchTally(std::span<const DieResult> results, Number target);

} // namespace dice
