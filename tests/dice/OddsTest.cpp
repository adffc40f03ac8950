#include "Odds.h"
#include "SeededSource.h"
#include "TestRoll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

using namespace dice;

namespace {

TestEntries entriesOf(TestKind test, std::array<Number, 4> values) {
    return {test, values};
}

const Outcome* find(const Odds& odds, std::int64_t value) {
    for (const Outcome& o : odds.outcomes) {
        if (o.value == value) {
            return &o;
        }
    }
    return nullptr;
}

// What a test's finding is in the odds' terms.
std::int64_t outcomeOf(TestKind test, const TestFindings& found) {
    switch (test) {
    case TestKind::Opposed:
    case TestKind::Contest:
        return found.winner == Winner::Character1   ? found.difference
               : found.winner == Winner::Character2 ? -found.difference
                                                    : 0;
    case TestKind::Success:
        return found.successes;
    case TestKind::Open:
        return found.highest;
    case TestKind::Initiative:
        return found.total;
    }
    return 0;
}

} // namespace

TEST(SuccessChance, FollowsTheRuleOfSix) {
    EXPECT_DOUBLE_EQ(SuccessChance(7), 1.0 / 6);
    EXPECT_DOUBLE_EQ(SuccessChance(6), 1.0 / 6);
    EXPECT_DOUBLE_EQ(SuccessChance(2), 5.0 / 6);
    EXPECT_DOUBLE_EQ(SuccessChance(8), 5.0 / 36);
    EXPECT_DOUBLE_EQ(SuccessChance(12), 1.0 / 36);
    EXPECT_DOUBLE_EQ(SuccessChance(13), 1.0 / 36);
    for (const Number sure : {1, 0, -32768}) {
        EXPECT_EQ(SuccessChance(sure), 1.0) << sure;
    }
}

TEST(OddsOf, KnownValues) {
    const Odds two = OddsOf(entriesOf(TestKind::Success, {2, 4}));
    ASSERT_EQ(two.outcomes.size(), 3u);
    EXPECT_DOUBLE_EQ(two.outcomes[0].exactly, 0.25);
    EXPECT_DOUBLE_EQ(two.outcomes[1].exactly, 0.5);
    EXPECT_DOUBLE_EQ(two.outcomes[2].atLeast, 0.25);
    EXPECT_EQ(two.outcomes[0].atLeast, 1.0);
    EXPECT_DOUBLE_EQ(two.mean, 1.0);
    EXPECT_DOUBLE_EQ(two.everyOneAOne.p, 1.0 / 36);

    const Odds one = OddsOf(entriesOf(TestKind::Success, {1, 7}));
    EXPECT_DOUBLE_EQ(one.outcomes[1].exactly, 1.0 / 6);

    // Every die succeeds against a target of 1: one certain outcome.
    const Odds sure = OddsOf(entriesOf(TestKind::Success, {5, 1}));
    ASSERT_EQ(sure.outcomes.size(), 1u);
    EXPECT_EQ(sure.outcomes[0].value, 5);

    const Odds highest = OddsOf(entriesOf(TestKind::Open, {1}));
    EXPECT_DOUBLE_EQ(find(highest, 1)->exactly, 1.0 / 6);
    EXPECT_DOUBLE_EQ(find(highest, 7)->exactly, 1.0 / 36);
    EXPECT_EQ(find(highest, 6), nullptr); // a 6 is always rolled again

    const Odds sum = OddsOf(entriesOf(TestKind::Initiative, {2}));
    ASSERT_EQ(sum.outcomes.size(), 11u);
    EXPECT_NEAR(find(sum, 7)->exactly, 6.0 / 36, 1e-14);
    EXPECT_NEAR(find(sum, 12)->exactly, 1.0 / 36, 1e-14);
    EXPECT_DOUBLE_EQ(sum.mean, 7.0);

    // Attribute 1 against 1: each side's one die succeeds against a target of 1.
    const Odds tie = OddsOf(entriesOf(TestKind::Opposed, {1, 1}));
    EXPECT_EQ(tie.tie.p, 1.0);
    EXPECT_FALSE(tie.character1Wins.possible);
    EXPECT_FALSE(tie.character2Wins.possible);
}

TEST(OddsOf, NoDiceIsOneCertainOutcome) {
    for (const TestKind test : {TestKind::Success, TestKind::Open, TestKind::Initiative}) {
        const Odds odds = OddsOf(entriesOf(test, {-3, 4}));
        ASSERT_EQ(odds.outcomes.size(), 1u);
        EXPECT_EQ(odds.outcomes[0].value, 0);
        EXPECT_EQ(odds.outcomes[0].exactly, 1.0);
    }
    EXPECT_FALSE(OddsOf(entriesOf(TestKind::Success, {0, 4})).everyOneAOne.possible);
}

// The most dice: every chance is a number, they add up to one and a success too rare for a
// double is still possible.
TEST(OddsOf, TheMostDiceStayWhole) {
    for (const auto& [test, values] : std::vector<std::pair<TestKind, std::array<Number, 4>>>{
             {TestKind::Success, {32767, 4}},
             {TestKind::Success, {32767, 32767}},
             {TestKind::Opposed, {32767, 32767}},
             {TestKind::Contest, {32767, 32767, 4, 5}},
             {TestKind::Open, {32767}},
             {TestKind::Initiative, {32767}}}) {
        const Odds odds = OddsOf(entriesOf(test, values));
        double sum = 0;
        for (const Outcome& o : odds.outcomes) {
            ASSERT_TRUE(std::isfinite(o.exactly) && o.exactly >= 0) << o.value;
            ASSERT_TRUE(o.atLeast >= 0 && o.atLeast <= 1) << o.value;
            sum += o.exactly;
        }
        EXPECT_NEAR(sum, 1.0, test == TestKind::Open ? 5e-4 : 1e-9);
    }
    const Odds rare = OddsOf(entriesOf(TestKind::Success, {32767, 32767}));
    EXPECT_EQ(rare.outcomes.size(), 32768u);
    EXPECT_TRUE(rare.everyOneAOne.possible);
    EXPECT_NEAR(OddsOf(entriesOf(TestKind::Initiative, {32767})).mean, 3.5 * 32767, 1e-6);
}

// The engine's own rolls, from a fixed seed, land on every computed chance within four and a
// half standard deviations of its count, and two rolls for an outcome too rare to show its
// spread.
class OddsAgreeWithTheEngine : public testing::TestWithParam<TestEntries> {};

TEST_P(OddsAgreeWithTheEngine, OnEveryOutcome) {
    const TestEntries entries = GetParam();
    constexpr int Rolls = 200000;
    SeededSource source;
    Results dice1;
    Results dice2;
    std::map<std::int64_t, int> seen;
    int allOnes = 0;
    int wins1 = 0;
    int ties = 0;
    for (int i = 0; i < Rolls; ++i) {
        const TestFindings found = RollTest(source, entries, dice1, dice2);
        ++seen[outcomeOf(entries.test, found)];
        allOnes += !dice1.empty() &&
                   std::all_of(dice1.begin(), dice1.end(), [](DieResult d) { return d == 1; });
        wins1 += found.winner == Winner::Character1 && found.difference > 0;
        ties += found.winner == Winner::Tie;
    }
    const auto agrees = [](double p, int count) {
        const double n = Rolls;
        return std::abs(count - n * p) <= 4.5 * std::sqrt(n * p * (1 - p)) + 2;
    };
    const Odds odds = OddsOf(entries);
    int counted = 0;
    for (const Outcome& o : odds.outcomes) {
        int atLeast = 0;
        for (auto it = seen.lower_bound(o.value); it != seen.end(); ++it) {
            atLeast += it->second;
        }
        EXPECT_TRUE(agrees(o.exactly, seen[o.value])) << o.value << ": " << seen[o.value];
        EXPECT_TRUE(agrees(o.atLeast, atLeast)) << o.value << " or more: " << atLeast;
        counted += seen[o.value];
    }
    // Nothing was rolled that the odds call impossible (the open test's tail aside).
    if (entries.test != TestKind::Open) {
        EXPECT_EQ(counted, Rolls);
    }
    if (entries.test == TestKind::Success) {
        EXPECT_TRUE(agrees(odds.everyOneAOne.p, allOnes));
    }
    if (entries.test == TestKind::Opposed || entries.test == TestKind::Contest) {
        EXPECT_TRUE(agrees(odds.character1Wins.p, wins1));
        EXPECT_TRUE(agrees(odds.tie.p, ties));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tests, OddsAgreeWithTheEngine,
    testing::Values(TestEntries{TestKind::Success, {4, 5}}, TestEntries{TestKind::Success, {3, 7}},
                    TestEntries{TestKind::Success, {2, 13}}, TestEntries{TestKind::Success, {6, 2}},
                    TestEntries{TestKind::Opposed, {3, 4}}, TestEntries{TestKind::Opposed, {5, 6}},
                    TestEntries{TestKind::Contest, {4, 3, 5, 8}}, TestEntries{TestKind::Open, {3}},
                    TestEntries{TestKind::Initiative, {3}},
                    TestEntries{TestKind::Initiative, {40}}));

// The smallest pools for a chance of at least k successes, against exact binomial values.
TEST(DiceNeeded, MatchesTheBinomialExactly) {
    const std::vector<double> chances{0.5, 0.8, 0.95};
    // Against 4 a die succeeds half the time: 1 - 2^-n reaches 50% at 1, 80% at 3 (87.5%),
    // 95% at 5 (96.9%); two successes are an even chance with 3 dice.
    const auto halves = dice::DiceNeededFor(4, 2, chances);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0].dice, (std::vector<std::optional<int>>{1, 3, 5}));
    EXPECT_EQ(halves[1].dice[0], 3);
    // Against 7, as against 6, a sixth: 1 - (5/6)^n passes 50% at 4, 80% at 9, 95% at 17.
    EXPECT_EQ(dice::DiceNeededFor(7, 1, chances)[0].dice,
              (std::vector<std::optional<int>>{4, 9, 17}));
    // Each answer is the least: one die fewer falls short.
    for (const auto& row : dice::DiceNeededFor(5, 6, chances)) {
        for (std::size_t c = 0; c < chances.size(); ++c) {
            ASSERT_TRUE(row.dice[c]);
            EXPECT_GE(dice::AtLeastSuccesses(*row.dice[c], row.successes, 5), chances[c]);
            EXPECT_LT(dice::AtLeastSuccesses(*row.dice[c] - 1, row.successes, 5), chances[c]);
        }
    }
    // The chance agrees with the distribution the Odds window shows.
    const dice::Odds odds = dice::OddsOf({dice::TestKind::Success, {40, 5}});
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(dice::AtLeastSuccesses(40, k, 5),
                    odds.outcomes[static_cast<std::size_t>(k)].atLeast, 1e-12);
    }
    // A target no pool can reach often enough.
    EXPECT_EQ(dice::DiceNeededFor(32767, 1, chances)[0].dice[0], std::nullopt);
}

// Near certain is not certain: the chance of at least one success with 21 dice against 2 is
// 1 - 6^-21, which a double rounds to 1, but only 0 successes is certain to be reached.
TEST(OddsOf, NeverTakesNearlyCertainForCertain) {
    const dice::Odds many = dice::OddsOf({dice::TestKind::Success, {21, 2}});
    EXPECT_TRUE(dice::AtLeastChance(many.outcomes, 0).certain);
    EXPECT_FALSE(dice::AtLeastChance(many.outcomes, 1).certain);
    EXPECT_FALSE(dice::ExactlyChance(many.outcomes, 21).certain);
    // The chance of less, summed from the small end, keeps what a double near 1 cannot.
    EXPECT_LT(many.outcomes[2].atLeast, 1.0);
    // Two pools of 32767 against targets they almost never reach: a tie is near certain,
    // and not certain.
    const dice::Odds tie = dice::OddsOf({dice::TestKind::Opposed, {32767, 32767}});
    EXPECT_TRUE(tie.tie.possible);
    EXPECT_FALSE(tie.tie.certain);
    EXPECT_TRUE(tie.character1Wins.possible);
    // With nothing against it, a side is certain to win.
    const dice::Odds alone = dice::OddsOf({dice::TestKind::Contest, {3, 0, 1, 4}});
    EXPECT_TRUE(alone.character1Wins.certain);
    EXPECT_FALSE(alone.tie.possible);
}

// The chance of at least a value is summed from the end whose sum is the smaller. Near 1 it is
// 1 less the chances below it, rounded once: a sum from the top gathers an error of a few units
// of a double near 1 on the way. Near 0 it is the sum of the tail itself, which 1 less the rest
// rounds to nothing. Against sums in long double, on both ends of each distribution.
struct AtLeastCase {
    const char* name;
    TestEntries entries;
};

class AtLeastFromTheSmallerEnd : public testing::TestWithParam<AtLeastCase> {};

TEST_P(AtLeastFromTheSmallerEnd, OnBothTails) {
    const Odds odds = OddsOf(GetParam().entries);
    std::vector<long double> above(odds.outcomes.size() + 1, 0.0L);
    for (std::size_t i = odds.outcomes.size(); i-- > 0;) {
        above[i] = above[i + 1] + odds.outcomes[i].exactly;
    }
    // Two units in the last place of a double just below 1.
    constexpr double TwoUnitsBelowOne = 0x1p-52;
    long double below = 0;
    int nearOne = 0;
    int nearZero = 0;
    for (std::size_t i = 0; i < odds.outcomes.size(); ++i) {
        const Outcome& o = odds.outcomes[i];
        if (below < 0.5L) {
            EXPECT_NEAR(o.atLeast, static_cast<double>(1.0L - below), TwoUnitsBelowOne)
                << "at least " << o.value;
            nearOne += below > 0;
        } else {
            const auto tail = static_cast<double>(above[i]);
            EXPECT_NEAR(o.atLeast, tail, tail * 1e-12) << "at least " << o.value;
            nearZero += tail < 1e-6;
        }
        below += o.exactly;
    }
    EXPECT_GT(nearOne, 0);
    EXPECT_GT(nearZero, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tests, AtLeastFromTheSmallerEnd,
    testing::Values(AtLeastCase{"ManyDiceAgainst3", {TestKind::Success, {200, 3}}},
                    AtLeastCase{"ManyDiceAgainst13", {TestKind::Success, {2000, 13}}},
                    AtLeastCase{"OpposedPools", {TestKind::Opposed, {60, 60}}},
                    AtLeastCase{"InitiativeSum", {TestKind::Initiative, {20}}}),
    [](const testing::TestParamInfo<AtLeastCase>& info) { return std::string(info.param.name); });

// Every one of n dice succeeding is p^n, a tail far below what 1 less the rest can hold.
TEST(OddsOf, AtLeastEveryDieIsTheChanceOfEachToThePower) {
    for (const auto& [dice, target] :
         std::vector<std::pair<Number, Number>>{{200, 3}, {30, 13}, {12, 7}}) {
        const Odds odds = OddsOf(entriesOf(TestKind::Success, {dice, target}));
        const double expected = std::pow(SuccessChance(target), dice);
        EXPECT_NEAR(odds.outcomes.back().atLeast, expected, expected * 1e-9)
            << dice << " dice against " << target;
    }
}
