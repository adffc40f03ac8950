#pragma once

#include "Dice.h"

#include <optional>
#include <string_view>

namespace dice {

// A Basic roll: open-ended six-sided dice by the rule of six against one target.
struct BasicOutcome {
    Results dice;
    std::int64_t successes = 0;
};

// Nothing, with no reseed and no draw, when either entry is empty or invalid.
std::optional<BasicOutcome> RollBasic(UniformSource& source, std::string_view numDice,
                                      std::string_view targetNum);

} // namespace dice
