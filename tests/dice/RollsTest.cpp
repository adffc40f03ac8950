/*
 * Runs the basic, normal and special rolls from the text of the entries to the tallied findings.
 * Small helpers join the two steps: a Read function turns the texts into entries or refuses them,
 * and only then does the matching Roll function draw from a ScriptedSource. As the faces are
 * scripted in the order of drawing, the tests fix the order of the draws as well as the results.
 * Many also count reseeds, which must be one for a press even when no die is rolled.
 */
#include "BasicRoll.h"
#include "NormalRoll.h"
#include "ScriptedSource.h"
#include "TestRoll.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace dice;

namespace {

const double LargestBelowOne = std::nextafter(1.0, 0.0);

// Value initialization leaves each box as an empty view, which a normal roll skips. Tests then
// fill only the boxes they need.
std::array<std::string_view, NormalKindCount> noCounts() {
    return {};
}

struct BasicRolled {
    Results dice;
    std::int64_t successes = 0;
};

std::optional<BasicRolled> RollBasic(ScriptedSource& source, std::string_view numDice,
                                     std::string_view target) {
    // Reading comes first, so a refused entry returns before the source is reseeded or drawn from.
    const auto entries = ReadBasic(numDice, target);
    if (!entries) {
        return std::nullopt;
    }
    BasicRolled rolled;
    // The qualified name picks the library's function, which fills the dice list and returns the
    // successes. This helper shares its name and differs in its arguments.
    rolled.successes = dice::RollBasic(source, *entries, rolled.dice);
    return rolled;
}

struct NormalRolled {
    std::array<Results, NormalKindCount> dice;
    NormalTally tally;
};

std::optional<NormalRolled> RollNormal(ScriptedSource& source,
                                       const std::array<std::string_view, NormalKindCount>& counts,
                                       bool reroll) {
    const auto entries = ReadNormal(counts);
    if (!entries) {
        return std::nullopt;
    }
    NormalRolled rolled;
    // The roll writes each kind's results through these pointers into rolled. They are used for
    // that one call only, so returning rolled afterwards leaves nothing depending on them.
    std::array<Results*, NormalKindCount> dice{};
    for (std::size_t kind = 0; kind < NormalKindCount; ++kind) {
        dice[kind] = &rolled.dice[kind];
    }
    rolled.tally = dice::RollNormal(source, *entries, reroll, dice);
    return rolled;
}

} // namespace

// Basic roll

TEST(RollBasic, ListsEveryDieAndCountsTheSuccesses) {
    ScriptedSource source;
    // The first of the four dice takes two faces, 6 + 1, for 7. Against 3 the results 7, 3 and 5
    // succeed and 2 does not.
    source.faces(6, {6, 1, 2, 3, 5});
    const auto outcome = RollBasic(source, "4", "3");
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->dice, (Results{7, 2, 3, 5}));
    EXPECT_EQ(outcome->successes, 3);
    EXPECT_EQ(source.reseeds(), 1);
}

TEST(RollBasic, AnEmptyOrInvalidEntryRollsNothing) {
    for (const auto& [dice, target] : std::vector<std::pair<std::string, std::string>>{
             {"", "3"}, {"4", ""}, {"", ""}, {" ", "3"}, {"4", "x"}, {"40000", "3"}}) {
        EXPECT_FALSE(ReadBasic(dice, target)) << dice << "/" << target;
    }
}

// A 6 is rolled again and so never stands as a result, which leaves nothing that meets 6 but
// misses 7. Here the dice are 7, 5 and 16, two successes either way.
TEST(RollBasic, TargetsSixAndSevenCountTheSameDice) {
    for (const char* target : {"6", "7"}) {
        ScriptedSource source;
        source.faces(6, {6, 1, 5, 6, 6, 4});
        EXPECT_EQ(RollBasic(source, "3", target)->successes, 2) << target;
    }
}

TEST(RollBasic, NoDiceForACountOfZeroOrLess) {
    ScriptedSource source;
    const auto outcome = RollBasic(source, "-2", "3");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->dice.empty());
    EXPECT_EQ(outcome->successes, 0);
    // A count below zero is a valid entry that rolls no dice, unlike an unreadable one, so the
    // press still reseeds.
    EXPECT_EQ(source.reseeds(), 1);
}

TEST(RerollFailures, RollsOnlyTheDiceBelowTheTargetInTheirPlaces) {
    // Against 5 only the 1 and the 2 fail. The first becomes 6 + 3 = 9 and the second 4, which
    // fails again but is not rolled a third time. The returned 3 counts the whole list, the
    // untouched 5 and 8 included.
    Results dice{1, 5, 2, 8};
    ScriptedSource source;
    source.faces(6, {6, 3, 4});
    EXPECT_EQ(RerollFailures(source, 5, dice), 3);
    EXPECT_EQ(dice, (Results{9, 5, 4, 8}));
    EXPECT_TRUE(source.scriptUsedUp());
    EXPECT_EQ(source.reseeds(), 1);

    // Nothing below the target: nothing drawn, the same successes.
    Results all{5, 6};
    ScriptedSource none;
    EXPECT_EQ(RerollFailures(none, 3, all), 2);
    EXPECT_EQ(none.draws(), 0u);
}

// Normal roll

TEST(RollNormal, KindsDrawInAscendingOrderOfSidesFromOneStream) {
    // The boxes are filled out of order on purpose: the draws must follow the sides, not the order
    // in which the counts were set.
    auto counts = noCounts();
    counts[7] = "1"; // d100
    counts[0] = "2"; // d2
    counts[3] = "1"; // d8
    ScriptedSource source;
    // Each face is scripted for a die of its own number of sides, so drawing the kinds in another
    // order would give other faces.
    source.faces(2, {2, 1}).faces(8, {8}).faces(100, {37});
    const auto outcome = RollNormal(source, counts, false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->dice[0], (Results{2, 1}));
    EXPECT_EQ(outcome->dice[3], (Results{8}));
    EXPECT_EQ(outcome->dice[7], (Results{37}));
    EXPECT_TRUE(source.scriptUsedUp());
    EXPECT_EQ(source.reseeds(), 1);
    EXPECT_EQ(outcome->tally.highest, 37);
    EXPECT_EQ(outcome->tally.total, 2 + 1 + 8 + 37);
}

TEST(RollNormal, EmptyBoxesAreSkippedAndBlanksAreNot) {
    auto counts = noCounts();
    counts[2] = "0";
    ScriptedSource source;
    const auto outcome = RollNormal(source, counts, false);
    ASSERT_TRUE(outcome);
    for (std::size_t kind = 0; kind < NormalKindCount; ++kind) {
        // Only the box holding "0" gets a tally, and that one is all zeros. An unfilled box has
        // none, so a caller must check before reading it.
        EXPECT_EQ(outcome->tally.kinds[kind].has_value(), kind == 2) << kind;
    }
    EXPECT_EQ(outcome->tally.kinds[2]->highest, 0);
    EXPECT_EQ(outcome->tally.kinds[2]->total, 0);

    // A single blank is an invalid entry and not an unfilled box, so it refuses the whole roll.
    counts[5] = " ";
    EXPECT_FALSE(ReadNormal(counts));
}

// Having no dice at all is still a valid normal roll, whose overall highest and total are 0 and
// not absent.
TEST(RollNormal, AllBoxesEmptyStillReseedsAndGivesZeroOverall) {
    ScriptedSource source;
    const auto outcome = RollNormal(source, noCounts(), true);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(source.reseeds(), 1);
    EXPECT_EQ(outcome->tally.highest, 0);
    EXPECT_EQ(outcome->tally.total, 0);
}

TEST(RollNormal, AnInvalidBoxRollsNothing) {
    auto counts = noCounts();
    counts[0] = "3";
    // One unreadable box refuses the roll as a whole, even though the 3 in the first box could be
    // rolled alone.
    counts[6] = "2.5";
    EXPECT_FALSE(ReadNormal(counts));
}

TEST(RollNormal, RerollMakesEveryKindOpenEndedOnItsMaximum) {
    auto counts = noCounts();
    counts[0] = "1";
    counts[6] = "1";
    ScriptedSource source;
    // Each kind has its own maximum: the d2 goes 2 + 2 + 1 = 5 and the d20 goes 20 + 3 = 23. The
    // d2 finishes all of its extra rolls before the d20 draws.
    source.faces(2, {2, 2, 1}).faces(20, {20, 3});
    const auto outcome = RollNormal(source, counts, true);
    EXPECT_EQ(outcome->dice[0], (Results{5}));
    EXPECT_EQ(outcome->dice[6], (Results{23}));
}

TEST(RollNormal, TotalsAreExactFarPastSixteenBits) {
    std::array<std::string_view, NormalKindCount> counts;
    counts.fill("32767");
    // One value is scripted for each die of the 8 kinds, and each gives the highest face. That
    // suffices only because reroll is off; with it on, these maxima would all call for more draws.
    ScriptedSource source(std::vector<double>(8 * 32767, LargestBelowOne));
    const auto outcome = RollNormal(source, counts, false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->tally.kinds[7]->total, 3276700);
    EXPECT_EQ(outcome->tally.total, 32767LL * (2 + 4 + 6 + 8 + 10 + 12 + 20 + 100));
    EXPECT_EQ(outcome->tally.highest, 100);
}

// Special tests

namespace {

struct TestRolled {
    Results dice1;
    Results dice2;
    TestFindings found;
};

std::optional<TestRolled> special(ScriptedSource& source, TestKind test,
                                  std::vector<std::string_view> entries) {
    // The number of texts must fit the test, and their meaning depends on it: two attributes for
    // Opposed, but both dice counts followed by both targets for Contest.
    const auto read = ReadTest(test, entries);
    if (!read) {
        return std::nullopt;
    }
    TestRolled rolled;
    rolled.found = RollTest(source, *read, rolled.dice1, rolled.dice2);
    return rolled;
}

// The successes are the winner's own, or the shared count in a tie, and the difference is never
// negative. The highest and total fields keep their defaults, as these tests do not show them.
TestFindings won(Winner winner, std::int64_t successes, std::int64_t difference) {
    return {.winner = winner, .successes = successes, .difference = difference};
}

} // namespace

TEST(RollTest, OpposedAttributesCrossAsTargets) {
    ScriptedSource source;
    // Character 1: five dice against 3; character 2: three dice against 5.
    source.faces(6, {3, 3, 2, 1, 1}).faces(6, {5, 6, 1, 4});
    const auto outcome = special(source, TestKind::Opposed, {"5", "3"});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->dice1, (Results{3, 3, 2, 1, 1}));
    EXPECT_EQ(outcome->dice2, (Results{5, 7, 4}));
    // Two of character 1's dice reach 3, and the 5 and the 7 of character 2 reach 5. Equal counts
    // tie, whatever the sizes of the pools.
    EXPECT_EQ(outcome->found.winner, Winner::Tie);
    EXPECT_EQ(outcome->found.successes, 2);
    EXPECT_EQ(source.reseeds(), 1);
}

TEST(RollTest, OpposedWithNoDiceForCharacterOne) {
    ScriptedSource source;
    // Character 1's attribute of 0 is also the target for character 2, so all three dice succeed,
    // the 1s included.
    source.faces(6, {1, 2, 1});
    const auto outcome = special(source, TestKind::Opposed, {"0", "3"});
    EXPECT_TRUE(outcome->dice1.empty());
    EXPECT_EQ(outcome->dice2.size(), 3u);
    EXPECT_EQ(outcome->found.winner, Winner::Character2);
    EXPECT_EQ(outcome->found.successes, 3);
    EXPECT_EQ(outcome->found.difference, 3);
}

TEST(RollTest, AOneSidedTestEmptiesTheSecondList) {
    ScriptedSource source;
    source.faces(6, {2});
    Results dice1;
    // Leftovers from an earlier press are put in first, so the test shows that a test with one
    // side clears the list it does not use.
    Results dice2{4, 5};
    RollTest(source, *ReadTest(TestKind::Open, std::vector<std::string_view>{"1"}), dice1, dice2);
    EXPECT_EQ(dice1, (Results{2}));
    EXPECT_TRUE(dice2.empty());
}

struct FindingCase {
    const char* name;
    TestKind test;
    std::vector<std::string_view> entries;
    std::vector<int> faces;
    // Only the fields that the test's message shows are compared.
    TestFindings expected;
};

class TestRollFindingTest : public testing::TestWithParam<FindingCase> {};

TEST_P(TestRollFindingTest, FindsWhatTheTestShows) {
    const FindingCase& c = GetParam();
    ScriptedSource source;
    for (const int face : c.faces) {
        // Successive calls add to the script, so the faces are drawn in the order of the table,
        // with character 1's dice before character 2's.
        source.faces(6, {face});
    }
    const auto outcome = special(source, c.test, c.entries);
    ASSERT_TRUE(outcome);
    const TestFindings& found = outcome->found;
    // The fields outside the chosen case are left unchecked, so an expected value put in one of
    // them has no effect.
    switch (c.test) {
    case TestKind::Opposed:
    case TestKind::Contest:
        EXPECT_EQ(found.winner, c.expected.winner);
        EXPECT_EQ(found.successes, c.expected.successes);
        EXPECT_EQ(found.difference, c.expected.difference);
        break;
    case TestKind::Open:
        EXPECT_EQ(found.highest, c.expected.highest);
        break;
    case TestKind::Success:
        EXPECT_EQ(found.successes, c.expected.successes);
        break;
    case TestKind::Initiative:
        EXPECT_EQ(found.total, c.expected.total);
        break;
    }
    // A face left over means that fewer draws were made than the case lists, for example a 6 that
    // was not rolled again.
    EXPECT_TRUE(source.scriptUsedUp());
}

// In OpposedTwoWins both targets are 2. Character 1 rolls 1 and 4 for one success; character 2
// rolls 6 + 2 = 8 and 3 for two, so the difference is 1. ContestTargetsAreEachSidesOwn would turn
// round if the targets were swapped: the 2 meets 2 and the 5 misses 6, but the other way about
// only the 5 would succeed.
INSTANTIATE_TEST_SUITE_P(
    Findings, TestRollFindingTest,
    testing::Values(FindingCase{"OpposedOneWins",
                                TestKind::Opposed,
                                {"2", "2"},
                                {5, 4, 1, 1},
                                won(Winner::Character1, 2, 2)},
                    FindingCase{"OpposedTwoWins",
                                TestKind::Opposed,
                                {"2", "2"},
                                {1, 4, 6, 2, 3},
                                won(Winner::Character2, 2, 1)},
                    FindingCase{"OpposedTieAtZero",
                                TestKind::Opposed,
                                {"2", "2"},
                                {1, 1, 1, 1},
                                won(Winner::Tie, 0, 0)},
                    FindingCase{"ContestOneWins",
                                TestKind::Contest,
                                {"2", "1", "4", "4"},
                                {4, 5, 3},
                                won(Winner::Character1, 2, 2)},
                    FindingCase{"ContestTwoWins",
                                TestKind::Contest,
                                {"1", "4", "6", "2"},
                                {1, 2, 3, 4, 5},
                                won(Winner::Character2, 4, 4)},
                    FindingCase{"ContestTieAtZero",
                                TestKind::Contest,
                                {"1", "1", "5", "5"},
                                {1, 2},
                                won(Winner::Tie, 0, 0)},
                    FindingCase{"ContestTargetsAreEachSidesOwn",
                                TestKind::Contest,
                                {"1", "1", "2", "6"},
                                {2, 5},
                                won(Winner::Character1, 1, 1)},
                    FindingCase{"OpenHighest", TestKind::Open, {"3"}, {2, 6, 3, 5}, {.highest = 9}},
                    FindingCase{"OpenNoDice", TestKind::Open, {"-1"}, {}, {.highest = 0}},
                    FindingCase{"SuccessCountsEqualToTarget",
                                TestKind::Success,
                                {"3", "4"},
                                {4, 3, 6, 1},
                                {.successes = 2}},
                    FindingCase{
                        "SuccessNone", TestKind::Success, {"2", "7"}, {5, 5}, {.successes = 0}},
                    FindingCase{"InitiativeSixesAreNotRolledAgain",
                                TestKind::Initiative,
                                {"3"},
                                {6, 6, 2},
                                {.total = 14}},
                    FindingCase{"InitiativeNoDice", TestKind::Initiative, {"0"}, {}, {.total = 0}}),
    [](const testing::TestParamInfo<FindingCase>& info) { return info.param.name; });

TEST(RollTest, AnEmptyOrInvalidEntryRollsNothing) {
    // Each row fails for a reason of its own, such as a blank, a word, a number past 32767 or too
    // many texts. The good entries beside a bad one do not save it.
    const std::vector<std::pair<TestKind, std::vector<std::string_view>>> cases{
        {TestKind::Opposed, {"3", ""}},
        {TestKind::Contest, {"3", "3", "", "4"}},
        {TestKind::Contest, {"3", "3", "4", "four"}},
        {TestKind::Open, {" "}},
        {TestKind::Success, {"99999", "4"}},
        {TestKind::Initiative, {""}},
        {TestKind::Initiative, {"3", "3"}}, // not this test's entries
    };
    for (const auto& [test, entries] : cases) {
        EXPECT_FALSE(ReadTest(test, entries));
    }
}

TEST(RollTest, InitiativeTotalIsExactPastSixteenBits) {
    // Initiative dice are plain, so one value per die is enough even though each comes up 6: 32767
    // * 6 is 196602.
    ScriptedSource source(std::vector<double>(32767, LargestBelowOne));
    const auto outcome = special(source, TestKind::Initiative, {"32767"});
    EXPECT_EQ(outcome->found.total, 196602);
}
