#pragma once

#include "Dice.h"

#include <array>
#include <optional>
#include <string_view>

namespace dice {

// The eight kinds of the Normal roll, in the order they are rolled.
inline constexpr std::array<int, 8> NormalSides{2, 4, 6, 8, 10, 12, 20, 100};
inline constexpr std::size_t NormalKindCount = NormalSides.size();

// The count of each kind; none for a kind whose box is empty, which is skipped.
using NormalEntries = std::array<std::optional<Number>, NormalKindCount>;

struct KindTally {
    DieResult highest = 0;
    std::int64_t total = 0;
};

struct NormalTally {
    // Empty for a kind that was skipped.
    std::array<std::optional<KindTally>, NormalKindCount> kinds;
    DieResult highest = 0;
    std::int64_t total = 0;
};

// The counts of a roll; nothing when any filled box is invalid, and then nothing is rolled.
std::optional<NormalEntries>
ReadNormal(const std::array<std::string_view, NormalKindCount>& counts);

// Reseeds once and rolls every kind that has a count, in ascending order of sides, from one
// stream; each kind's dice go into its own results (a skipped kind's are emptied), whose
// storage is reused.
NormalTally RollNormal(UniformSource& source, const NormalEntries& entries, bool rerollMaximum,
                       const std::array<Results*, NormalKindCount>& dice);

} // namespace dice
