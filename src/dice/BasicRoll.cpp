#include "BasicRoll.h"

#include "Entry.h"
#include "UniformSource.h"

#include <array>

namespace dice {

std::optional<BasicEntries> ReadBasic(std::string_view numDice, std::string_view targetNum) {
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

} // namespace dice
