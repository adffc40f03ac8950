#pragma once

#include "Dice.h"

#include <optional>
#include <string_view>

namespace dice {

// A Basic roll: open-ended six-sided dice by the rule of six against one target.
struct BasicEntries {
    Number count = 0;
    Number target = 0;
};

// The entries of a roll; nothing when either is empty or invalid, and then nothing is rolled.
std::optional<BasicEntries> ReadBasic(std::string_view numDice, std::string_view targetNum);

// Reseeds once and rolls the dice into dice, whose storage is reused. Gives the successes.
std::int64_t RollBasic(UniformSource& source, const BasicEntries& entries, Results& dice);

// Rolls again, under the same rules, every die of dice below target and keeps the others, each
// die in its place; reseeds once. Gives the successes. The Basic window's and the success
// test's second chance.
std::int64_t RerollFailures(UniformSource& source, Number target, Results& dice);

} // namespace dice
