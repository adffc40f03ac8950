#pragma once

#include "Dice.h"

#include <span>
#include <vector>

// The rules a character sheet keeps beside the dice: target numbers with their modifiers,
// the price of a Karma re-roll, and the passes an initiative total acts in.
namespace dice {

// The rules' least target number.
inline constexpr int LeastTarget = 2;

struct ModifiedTarget {
    // Which limit, if any, the base plus the modifiers was held to.
    enum class Bound { None, Least, Largest };

    // The base plus every modifier, never below LeastTarget nor above the largest entry.
    Number target = LeastTarget;
    // The modifiers' sum, whatever the floor made of it.
    int sum = 0;
    Bound bound = Bound::None;
};
ModifiedTarget TargetWith(int base, std::span<const int> modifiers);

// The Karma Pool points a re-roll of one press costs, given how many re-rolls of it came
// before: 1 for the first, 2 for the second, and so on.
int KarmaCost(int rerollsBefore);

// The initiative scores a character acts at: the total, then 10 less each pass, while above 0.
std::vector<std::int64_t> InitiativePasses(std::int64_t total);

// Reseeds once and rolls initiative: reaction plus plain six-sided dice into dice, whose
// storage is reused. Gives the total.
std::int64_t RollInitiative(UniformSource& source, int reaction, Number dice, Results& results);

} // namespace dice
