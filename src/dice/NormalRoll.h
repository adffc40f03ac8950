#pragma once

#include "Dice.h"

#include <array>
#include <optional>
#include <string_view>

namespace dice {

// The eight kinds of the Normal roll, in the order they are rolled.
inline constexpr std::array<int, 8> NormalSides{2, 4, 6, 8, 10, 12, 20, 100};
inline constexpr std::size_t NormalKindCount = NormalSides.size();

struct KindOutcome {
    Results dice;
    DieResult highest = 0;
    std::int64_t total = 0;
};

struct NormalOutcome {
    // Empty for a kind whose box was empty: that kind was skipped.
    std::array<std::optional<KindOutcome>, NormalKindCount> kinds;
    DieResult highest = 0;
    std::int64_t total = 0;
};

// Rolls every kind whose count text is not empty, from one reseeded stream, in ascending order
// of sides. Nothing, with no reseed and no draw, when any filled count is invalid.
std::optional<NormalOutcome> RollNormal(UniformSource& source,
                                        const std::array<std::string_view, NormalKindCount>& counts,
                                        bool rerollMaximum);

} // namespace dice
