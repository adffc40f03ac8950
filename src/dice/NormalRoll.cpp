#include "NormalRoll.h"

#include "Entry.h"

#include <algorithm>

namespace dice {

std::optional<NormalOutcome> RollNormal(UniformSource& source,
                                        const std::array<std::string_view, NormalKindCount>& counts,
                                        bool rerollMaximum) {
    std::array<Entry, NormalKindCount> entries{};
    for (std::size_t kind = 0; kind < NormalKindCount; ++kind) {
        entries[kind] = EntryValue(counts[kind]);
        if (entries[kind].kind() == Entry::Kind::Invalid) {
            return std::nullopt;
        }
    }

    source.Reseed();
    NormalOutcome outcome;
    for (std::size_t kind = 0; kind < NormalKindCount; ++kind) {
        if (entries[kind].isEmpty()) {
            continue;
        }
        KindOutcome rolled;
        rolled.dice = RollBatch(source, entries[kind].value(), NormalSides[kind], rerollMaximum);
        const Tally tally = BatchTally(rolled.dice, 0);
        rolled.highest = tally.highest;
        rolled.total = tally.total;
        outcome.highest = std::max(outcome.highest, rolled.highest);
        outcome.total += rolled.total;
        outcome.kinds[kind] = std::move(rolled);
    }
    return outcome;
}

} // namespace dice
