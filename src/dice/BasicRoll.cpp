/*
 * Reads the count and target of an open-ended d6 roll, rolls them, and rolls failed dice again on
 * request. RollBasic fills the caller's results, and RerollFailures later works on those same
 * results in place.
 */
#include "BasicRoll.h"

#include "Entry.h"
#include "UniformSource.h"

#include <algorithm>
#include <array>

namespace dice {

std::optional<BasicEntries> ReadBasic(std::string_view numDice, std::string_view targetNum) {
    // The target is read first, hence the swapped indexes below.
    const std::array texts{targetNum, numDice};
    const auto values = RequiredEntries(texts);
    if (!values) {
        return std::nullopt;
    }
    return BasicEntries{.count = (*values)[1], .target = (*values)[0]};
}

std::int64_t RollBasic(UniformSource& source, const BasicEntries& entries, Results& dice) {
    source.Reseed();
    return RollBatchInto(source,
                         {entries.count, SixSides, true, entries.target, Counting::Successes}, dice)
        .successes;
}

std::int64_t RerollFailures(UniformSource& source, Number target, Results& dice) {
    source.Reseed();
    const auto failures =
        std::count_if(dice.begin(), dice.end(), [target](DieResult d) { return d < target; });
    Results again;
    RollBatchInto(source,
                  {static_cast<Number>(failures), SixSides, true, target, Counting::Successes},
                  again);
    // A batch's count fits a Number, so again holds one die per failure and next stays within it.
    // With target 5, dice 3 5 2 and new rolls 4 8 become 4 5 8: two successes.
    auto next = again.begin();
    for (DieResult& die : dice) {
        if (die < target) {
            die = *next++;
        }
    }
    return std::count_if(dice.begin(), dice.end(), [target](DieResult d) { return d >= target; });
}

} // namespace dice
