#pragma once

#include "Dice.h"
#include "TestRoll.h"

#include <cstdint>
#include <vector>

namespace dice {

// The chances of a roll before it is rolled, computed exactly from the rules the dice are
// rolled by (a die's chance of reaching a target under the rule of six, binomial counts,
// convolutions), to the precision of a double.

// A chance, and whether the event can happen at all: a chance too small for a double is 0 and
// still possible.
struct Chance {
    double p = 0;
    bool possible = false;
};

// One value of a distribution: the chance of exactly it and of it or more.
struct Outcome {
    std::int64_t value = 0;
    double exactly = 0;
    double atLeast = 0;
};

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

} // namespace dice
