/*
 * Reads and rolls up to eight kinds of dice as one roll. An empty box stays an empty optional from
 * ReadNormal through RollNormal to the tally, whereas a typed 0 is a value and gives a tally of
 * zeros.
 */
#include "NormalRoll.h"

#include "Entry.h"
#include "UniformSource.h"

#include <algorithm>

namespace dice {

std::optional<NormalEntries>
ReadNormal(const std::array<std::string_view, NormalKindCount>& counts) {
    NormalEntries entries;
    for (std::size_t kind = 0; kind < NormalKindCount; ++kind) {
        const Entry entry = EntryValue(counts[kind]);
        if (entry.kind() == Entry::Kind::Invalid) {
            return std::nullopt;
        }
        if (entry.hasValue()) {
            entries[kind] = entry.value();
        }
    }
    return entries;
}

NormalTally RollNormal(UniformSource& source, const NormalEntries& entries, bool rerollMaximum,
                       const std::array<Results*, NormalKindCount>& dice) {
    // Reseeding stays outside the loop so that all kinds draw from one stream.
    source.Reseed();
    NormalTally tally;
    for (std::size_t kind = 0; kind < NormalKindCount; ++kind) {
        if (!entries[kind]) {
            // Without this, a skipped kind would still hold the dice of an earlier roll.
            dice[kind]->clear();
            continue;
        }
        const Batch batch{*entries[kind], NormalSides[kind], rerollMaximum, 0,
                          Counting::HighestAndTotal};
        const Tally rolled = RollBatchInto(source, batch, *dice[kind]);
        tally.kinds[kind] = KindTally{rolled.highest, rolled.total};
        // If the d6 show 3 and 5 and a d20 shows 14, the overall highest is 14 and the total 22.
        tally.highest = std::max(tally.highest, rolled.highest);
        tally.total += rolled.total;
    }
    return tally;
}

} // namespace dice
