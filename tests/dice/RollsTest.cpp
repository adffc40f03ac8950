#include "BasicRoll.h"
#include "NormalRoll.h"
#include "ScriptedSource.h"
#include "TestRoll.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace dice;

namespace {

const double LargestBelowOne = std::nextafter(1.0, 0.0);

std::array<std::string_view, NormalKindCount> noCounts() {
    return {};
}

} // namespace

// Basic roll

TEST(RollBasic, ListsEveryDieAndCountsTheSuccesses) {
    ScriptedSource source;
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
        ScriptedSource source;
        EXPECT_FALSE(RollBasic(source, dice, target)) << dice << "/" << target;
        EXPECT_EQ(source.reseeds(), 0);
        EXPECT_EQ(source.draws(), 0u);
    }
}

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
    EXPECT_EQ(source.reseeds(), 1);
}

// Normal roll

TEST(RollNormal, KindsDrawInAscendingOrderOfSidesFromOneStream) {
    auto counts = noCounts();
    counts[7] = "1"; // d100
    counts[0] = "2"; // d2
    counts[3] = "1"; // d8
    ScriptedSource source;
    source.faces(2, {2, 1}).faces(8, {8}).faces(100, {37});
    const auto outcome = RollNormal(source, counts, false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kinds[0]->dice, (Results{2, 1}));
    EXPECT_EQ(outcome->kinds[3]->dice, (Results{8}));
    EXPECT_EQ(outcome->kinds[7]->dice, (Results{37}));
    EXPECT_TRUE(source.scriptUsedUp());
    EXPECT_EQ(source.reseeds(), 1);
    EXPECT_EQ(outcome->highest, 37);
    EXPECT_EQ(outcome->total, 2 + 1 + 8 + 37);
}

TEST(RollNormal, EmptyBoxesAreSkippedAndBlanksAreNot) {
    auto counts = noCounts();
    counts[2] = "0";
    ScriptedSource source;
    const auto outcome = RollNormal(source, counts, false);
    ASSERT_TRUE(outcome);
    for (std::size_t kind = 0; kind < NormalKindCount; ++kind) {
        EXPECT_EQ(outcome->kinds[kind].has_value(), kind == 2) << kind;
    }
    EXPECT_EQ(outcome->kinds[2]->highest, 0);
    EXPECT_EQ(outcome->kinds[2]->total, 0);

    counts[5] = " ";
    EXPECT_FALSE(RollNormal(source, counts, false));
}

TEST(RollNormal, AllBoxesEmptyStillReseedsAndGivesZeroOverall) {
    ScriptedSource source;
    const auto outcome = RollNormal(source, noCounts(), true);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(source.reseeds(), 1);
    EXPECT_EQ(outcome->highest, 0);
    EXPECT_EQ(outcome->total, 0);
}

TEST(RollNormal, AnInvalidBoxRollsNothing) {
    auto counts = noCounts();
    counts[0] = "3";
    counts[6] = "2.5";
    ScriptedSource source;
    EXPECT_FALSE(RollNormal(source, counts, false));
    EXPECT_EQ(source.reseeds(), 0);
    EXPECT_EQ(source.draws(), 0u);
}

TEST(RollNormal, RerollMakesEveryKindOpenEndedOnItsMaximum) {
    auto counts = noCounts();
    counts[0] = "1";
    counts[6] = "1";
    ScriptedSource source;
    source.faces(2, {2, 2, 1}).faces(20, {20, 3});
    const auto outcome = RollNormal(source, counts, true);
    EXPECT_EQ(outcome->kinds[0]->dice, (Results{5}));
    EXPECT_EQ(outcome->kinds[6]->dice, (Results{23}));
}

TEST(RollNormal, TotalsAreExactFarPastSixteenBits) {
    std::array<std::string_view, NormalKindCount> counts;
    counts.fill("32767");
    ScriptedSource source(std::vector<double>(8 * 32767, LargestBelowOne));
    const auto outcome = RollNormal(source, counts, false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kinds[7]->total, 3276700);
    EXPECT_EQ(outcome->total, 32767LL * (2 + 4 + 6 + 8 + 10 + 12 + 20 + 100));
    EXPECT_EQ(outcome->highest, 100);
}

// Special tests

namespace {

std::optional<TestOutcome> special(ScriptedSource& source, TestKind test,
                                   std::vector<std::string_view> entries) {
    return RollTest(source, test, entries);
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
    EXPECT_EQ(outcome->message, "There is a tie with: 2 successes!");
    EXPECT_EQ(source.reseeds(), 1);
}

TEST(RollTest, OpposedWithNoDiceForCharacterOne) {
    ScriptedSource source;
    source.faces(6, {1, 2, 1});
    const auto outcome = special(source, TestKind::Opposed, {"0", "3"});
    EXPECT_TRUE(outcome->dice1.empty());
    EXPECT_EQ(outcome->dice2.size(), 3u);
    EXPECT_EQ(outcome->message, "Character 2 wins with: 3 successes!  A difference of: 3");
}

struct MessageCase {
    const char* name;
    TestKind test;
    std::vector<std::string_view> entries;
    std::vector<int> faces;
    std::string message;
};

class TestRollMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(TestRollMessageTest, BuildsTheMessage) {
    const MessageCase& c = GetParam();
    ScriptedSource source;
    for (const int face : c.faces) {
        source.faces(6, {face});
    }
    const auto outcome = RollTest(source, c.test, c.entries);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->message, c.message);
    EXPECT_TRUE(source.scriptUsedUp());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, TestRollMessageTest,
    testing::Values(
        MessageCase{"OpposedOneWins",
                    TestKind::Opposed,
                    {"2", "2"},
                    {5, 4, 1, 1},
                    "Character 1 wins with: 2 successes!  A difference of: 2"},
        MessageCase{"OpposedTwoWins",
                    TestKind::Opposed,
                    {"2", "2"},
                    {1, 4, 6, 2, 3},
                    "Character 2 wins with: 2 successes!  A difference of: 1"},
        MessageCase{"OpposedTieAtZero",
                    TestKind::Opposed,
                    {"2", "2"},
                    {1, 1, 1, 1},
                    "There is a tie with: 0 successes!"},
        MessageCase{"ContestOneWins",
                    TestKind::Contest,
                    {"2", "1", "4", "4"},
                    {4, 5, 3},
                    "Character 1 wins with: 2 successes!  A difference of: 2"},
        MessageCase{"ContestTwoWinsWithOneBlank",
                    TestKind::Contest,
                    {"1", "4", "6", "2"},
                    {1, 2, 3, 4, 5},
                    "Character 2 wins with: 4 successes! A difference of: 4"},
        MessageCase{"ContestTieAtZero",
                    TestKind::Contest,
                    {"1", "1", "5", "5"},
                    {1, 2},
                    "There is a tie with each side having: 0 successes!"},
        MessageCase{"ContestTargetsAreEachSidesOwn",
                    TestKind::Contest,
                    {"1", "1", "2", "6"},
                    {2, 5},
                    "Character 1 wins with: 1 successes!  A difference of: 1"},
        MessageCase{"OpenHighest", TestKind::Open, {"3"}, {2, 6, 3, 5}, "Highest roll: 9"},
        MessageCase{"OpenNoDice", TestKind::Open, {"-1"}, {}, "Highest roll: 0"},
        MessageCase{"SuccessCountsEqualToTarget",
                    TestKind::Success,
                    {"3", "4"},
                    {4, 3, 6, 1},
                    "Total successes: 2"},
        MessageCase{"SuccessNone", TestKind::Success, {"2", "7"}, {5, 5}, "Total successes: 0"},
        MessageCase{"InitiativeSixesAreNotRolledAgain",
                    TestKind::Initiative,
                    {"3"},
                    {6, 6, 2},
                    "Initative Dice Total: 14"},
        MessageCase{
            "InitiativeNoDice", TestKind::Initiative, {"0"}, {}, "Initative Dice Total: 0"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST(RollTest, AnEmptyOrInvalidEntryRollsNothing) {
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
        ScriptedSource source;
        EXPECT_FALSE(RollTest(source, test, entries));
        EXPECT_EQ(source.reseeds(), 0);
        EXPECT_EQ(source.draws(), 0u);
    }
}

TEST(RollTest, InitiativeTotalIsExactPastSixteenBits) {
    ScriptedSource source(std::vector<double>(32767, LargestBelowOne));
    const auto outcome = special(source, TestKind::Initiative, {"32767"});
    EXPECT_EQ(outcome->message, "Initative Dice Total: 196602");
}
