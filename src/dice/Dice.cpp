#include "Dice.h"

#include <algorithm>
#include <cmath>

namespace dice {

DieResult RollDie(UniformSource& source, int sides) {
    const double u = source.NextUniform();
    // u * sides stays below sides for every u in [0, 1); the clamp only keeps a faulty
    // source from producing a face the die does not have.
    const auto face = static_cast<DieResult>(std::floor(u * sides)) + 1;
    return std::clamp<DieResult>(face, 1, sides);
}

DieResult RollOpenEnded(UniformSource& source, int sides) {
    if (sides < 2) {
        return RollDie(source, sides);
    }
    DieResult sum = 0;
    DieResult roll = 0;
    do {
        roll = RollDie(source, sides);
        sum += roll;
    } while (roll == sides);
    return sum;
}

Results RollBatch(UniformSource& source, Number count, int sides, bool openEnded) {
    Results results;
    if (count <= 0) {
        return results;
    }
    results.reserve(static_cast<std::size_t>(count));
    for (Number i = 0; i < count; ++i) {
        results.push_back(openEnded ? RollOpenEnded(source, sides) : RollDie(source, sides));
    }
    return results;
}

Tally BatchTally(std::span<const DieResult> results, Number target) {
    Tally tally;
    for (const DieResult r : results) {
        if (r >= target) {
            ++tally.successes;
        }
        tally.highest = std::max(tally.highest, r);
        tally.total += r;
    }
    return tally;
}

} // namespace dice
