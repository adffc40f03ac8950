/*
 * Checks how a total from a die that is rolled again on its maximum splits back into single
 * throws, and when a roll counts as all ones.
 */
#include "Story.h"

#include <gtest/gtest.h>

using namespace dice;

TEST(OpenEndedRolls, FollowFromTheResultAndTheSides) {
    // Two sixes are rolled again and leave 3: 6 + 6 + 3 = 15.
    EXPECT_EQ(OpenEndedRolls(15, 6), (Results{6, 6, 3}));
    EXPECT_EQ(OpenEndedRolls(7, 6), (Results{6, 1}));
    EXPECT_EQ(OpenEndedRolls(5, 6), (Results{5}));
    EXPECT_EQ(OpenEndedRolls(101, 100), (Results{100, 1}));
    EXPECT_EQ(OpenEndedRolls(3, 2), (Results{2, 1}));
    // A one-sided die is never rolled again.
    EXPECT_EQ(OpenEndedRolls(1, 1), (Results{1}));
}

TEST(EveryDieShowsOne, NeedsAtLeastOneDieAndNothingElse) {
    EXPECT_TRUE(EveryDieShowsOne(Results{1, 1, 1, 1}));
    EXPECT_TRUE(EveryDieShowsOne(Results{1}));
    EXPECT_FALSE(EveryDieShowsOne(Results{1, 1, 7}));
    EXPECT_FALSE(EveryDieShowsOne(Results{}));
}
