/*
 * Rolls single dice from a source's bits and tallies finished results, while whole batches are
 * handed to the source's own RollInto.
 */
#include "Dice.h"

#include "UniformSource.h"

#include <algorithm>

namespace dice {

DieResult RollDie(UniformSource& source, int sides) {
    return FaceOf(source.NextBits(), sides);
}

DieResult RollOpenEnded(UniformSource& source, int sides) {
    if (sides < 2) {
        return RollDie(source, sides);
    }
    DieResult sum = 0;
    DieResult roll = 0;
    // With six sides, rolls of 6, 6 and 3 add up to 15; the first roll below the maximum is added
    // too, then ends the die.
    do {
        roll = RollDie(source, sides);
        sum += roll;
    } while (roll == sides);
    return sum;
}

Results RollBatch(UniformSource& source, Number count, int sides, bool openEnded) {
    Results results;
    // The tally is dropped, so the target of 0 does not matter here.
    RollBatchInto(source, {count, sides, openEnded, 0}, results);
    return results;
}

Tally RollBatchInto(UniformSource& source, const Batch& batch, Results& results) {
    return source.RollInto(batch, results);
}

Tally BatchTally(std::span<const DieResult> results, Number target) {
    Tally tally;
    for (const DieResult r : results) {
        tally.successes += r >= target;
        tally.highest = std::max(tally.highest, r);
        tally.total += r;
    }
    return tally;
}

} // namespace dice
