/*
 * Checks the arithmetic of a character's rolls against hand-worked values: a target with its
 * modifiers, the rising price of re-rolls, and the passes an initiative total gives. The target
 * and the passes run from tables, one test per row. The initiative roll itself reads its dice from
 * a scripted source, so its total is known beforehand.
 */
#include "CharacterRules.h"
#include "ScriptedSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// The sum is of the modifiers alone, without the base: 4 with +2 and +1 has target 7 and sum 3.
// The bound tells whether the target was held at a limit; landing on the limit exactly leaves it
// None, as 4 - 2 = 2 does.
struct TargetCase {
    int base;
    std::vector<int> modifiers;
    int target;
    int sum;
    dice::ModifiedTarget::Bound bound = dice::ModifiedTarget::Bound::None;
};

constexpr auto Least = dice::ModifiedTarget::Bound::Least;
constexpr auto Largest = dice::ModifiedTarget::Bound::Largest;

// The base plus the ticked modifiers, never below 2.
class TargetWithModifiers : public testing::TestWithParam<TargetCase> {};

TEST_P(TargetWithModifiers, AddsAndFloorsAtTwo) {
    const TargetCase& c = GetParam();
    const dice::ModifiedTarget got = dice::TargetWith(c.base, c.modifiers);
    EXPECT_EQ(got.target, c.target);
    EXPECT_EQ(got.sum, c.sum);
    EXPECT_EQ(got.bound, c.bound);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TargetWithModifiers,
    testing::Values(
        TargetCase{4, {}, 4, 0}, TargetCase{4, {2, -2}, 4, 0}, TargetCase{4, {2, 1}, 7, 3},
        TargetCase{4, {-2}, 2, -2},
        // Below the least target: the floor, with the sum as it was.
        TargetCase{3, {-2, -4}, 2, -6, Least}, TargetCase{2, {-1}, 2, -1, Least},
        // Above the largest entry: held there, and said to be.
        TargetCase{32760, {7}, 32767, 7}, TargetCase{32760, {8}, 32767, 8, Largest},
        // No wrap, however hostile the sheet.
        TargetCase{32767,
                   {32767, std::numeric_limits<int>::max()},
                   32767,
                   std::numeric_limits<int>::max(),
                   Largest},
        TargetCase{
            4, {std::numeric_limits<int>::min(), -5}, 2, std::numeric_limits<int>::min(), Least}));

// The argument counts from zero, so three re-rolls of one press cost 1 + 2 + 3 = 6.
TEST(KarmaCost, RisesByOneEachReRollOfAPress) {
    EXPECT_EQ(dice::KarmaCost(0), 1);
    EXPECT_EQ(dice::KarmaCost(1), 2);
    EXPECT_EQ(dice::KarmaCost(2), 3);
}

struct PassesCase {
    std::int64_t total;
    std::vector<std::int64_t> passes;
};

class Initiative : public testing::TestWithParam<PassesCase> {};

TEST_P(Initiative, ActsAtTheTotalThenTenLessWhileAboveNothing) {
    EXPECT_EQ(dice::InitiativePasses(GetParam().total), GetParam().passes);
}

// A pass needs a value above zero: 10 gives only 10, since 10 - 10 is 0, while 11 still has a pass
// at 1.
INSTANTIATE_TEST_SUITE_P(Table, Initiative,
                         testing::Values(PassesCase{0, {}}, PassesCase{9, {9}},
                                         PassesCase{10, {10}}, PassesCase{11, {11, 1}},
                                         PassesCase{23, {23, 13, 3}},
                                         PassesCase{30, {30, 20, 10}}));

TEST(Initiative, IsReactionPlusPlainDice) {
    ScriptedSource source;
    source.faces(6, {6, 3, 5});
    dice::Results dice;
    // A 6 is not rolled again for initiative.
    EXPECT_EQ(dice::RollInitiative(source, 5, 3, dice), 5 + 6 + 3 + 5);
    EXPECT_EQ(dice, (dice::Results{6, 3, 5}));
    // The whole roll reseeds the source once, not once for each die.
    EXPECT_EQ(source.reseeds(), 1);
}

} // namespace
