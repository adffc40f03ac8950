#include "BasicRoll.h"

#include "Entry.h"

#include <array>

namespace dice {

std::optional<BasicOutcome> RollBasic(UniformSource& source, std::string_view numDice,
                                      std::string_view targetNum) {
    const std::array texts{targetNum, numDice};
    const auto values = RequiredEntries(texts);
    if (!values) {
        return std::nullopt;
    }
    const Number target = (*values)[0];
    const Number count = (*values)[1];

    source.Reseed();
    BasicOutcome outcome;
    outcome.dice = RollBatch(source, count, 6, true);
    outcome.successes = BatchTally(outcome.dice, target).successes;
    return outcome;
}

} // namespace dice
