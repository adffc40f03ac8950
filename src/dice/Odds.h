#pragma once

#include "Dice.h"
#include "TestRoll.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace dice {

// The chances of a roll before it is rolled, computed exactly from the rules the dice are
// rolled by (a die's chance of reaching a target under the rule of six, binomial counts,
// convolutions), to the precision of a double.

// A chance, whether the event can happen at all and whether it must: a chance too small for a
// double is 0 and still possible, and one too close to 1 for a double is 1 and still not
// certain.
struct Chance {
    double p = 0;
    bool possible = false;
    bool certain = false;
};

// One value of a distribution: the chance of exactly it and of it or more. The chance of it or
// more near 1 is computed from the other side (the chances of less, summed from the smallest
// value), so it is as exact there as a double allows.
struct Outcome {
    std::int64_t value = 0;
    double exactly = 0;
    double atLeast = 0;
};

// The chances of one value of a distribution as Chances: only a distribution of one value is
// certain of it, and only its smallest value is certain to be reached.
Chance ExactlyChance(const std::vector<Outcome>& outcomes, std::size_t index);
Chance AtLeastChance(const std::vector<Outcome>& outcomes, std::size_t index);

// Every value that can happen, ascending; none left out except beyond the open test's last row,
// whose chance of that highest or more covers them.
using Distribution = std::vector<Outcome>;

// The chance that one open-ended six-sided die reaches target: (7 - t) / 6 for 2 <= t <= 6,
// a sixth as much for every further six. 7 is as hard as 6, since a 6 must come up either way.
double SuccessChance(Number target);

struct Odds {
    TestKind test = TestKind::Success;
    // Successes (success test, Basic), character 1's successes less character 2's (opposed
    // test, success contest), the highest die (open test) or the sum (initiative).
    Distribution outcomes;
    // The expected successes, difference or sum; the open test's is not given.
    double mean = 0;
    // Success test: every die shows a 1.
    Chance everyOneAOne;
    // Opposed test and success contest.
    Chance character1Wins;
    Chance tie;
    Chance character2Wins;
};

// The odds of a test as the engine rolls it; the Basic window's roll is the success test.
Odds OddsOf(const TestEntries& entries);

// The smallest pools that reach a chance of at least some successes against a target.
struct DiceNeeded {
    int successes = 0;
    // The dice for each chance asked for, in their order; none where no pool of up to
    // MaxDice reaches it.
    std::vector<std::optional<int>> dice;
};
inline constexpr int MaxDice = 32767;
// For 1 to upTo successes, the least number of dice whose chance of at least that many
// successes against target is at least each of chances.
std::vector<DiceNeeded> DiceNeededFor(Number target, int upTo, const std::vector<double>& chances);
// The chance that n dice score at least k successes against target: the complement of the
// binomial chances of fewer, as OddsOf's at-least is near 1.
double AtLeastSuccesses(int n, int k, Number target);

} // namespace dice
