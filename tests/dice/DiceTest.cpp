/*
 * Checks the dice from the single draw up to the tallied batch. FaceOf maps the raw bits of a draw
 * to a face, RollDie and RollOpenEnded build one result from one or more draws, and the batch
 * functions must agree with those, down to the number of draws taken. Exact cases use a
 * ScriptedSource; properties that need many rolls use a RandomSource with a fixed seed, so a
 * failure repeats.
 */
#include "Dice.h"
#include "NormalRoll.h"
#include "RandomSource.h"
#include "ScriptedSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace dice;

namespace {

// This is 1 - 2^-53, the top end of a uniform value in [0, 1). Multiplied by the sides it must
// still give the highest face and not one above it.
const double LargestBelowOne = std::nextafter(1.0, 0.0);

} // namespace

TEST(RollDie, EdgeValuesOfUGiveTheLowestAndHighestFace) {
    for (const int sides : {1, 2, 6, 100, 32767}) {
        ScriptedSource source({0.0, LargestBelowOne});
        EXPECT_EQ(RollDie(source, sides), 1) << sides;
        EXPECT_EQ(RollDie(source, sides), sides) << sides;
    }
}

TEST(RollDie, EachFaceComesFromItsShareOfTheUnitInterval) {
    // The face is the floor of u * 6, plus 1: 0.166 gives 0.996 and so face 1, 0.167 gives 1.002
    // and face 2, 0.5 gives 3 and face 4, and 0.834 gives 5.004 and face 6.
    ScriptedSource source({0.166, 0.167, 0.5, 0.834, 0.99});
    std::vector<DieResult> rolled;
    for (int i = 0; i < 5; ++i) {
        rolled.push_back(RollDie(source, 6));
    }
    EXPECT_EQ(rolled, (std::vector<DieResult>{1, 2, 4, 6, 6}));
}

// Face f takes exactly the k with (f - 1) * 2^53 <= k * sides < f * 2^53: the first k of each
// face, and the last k before it, land where the exact floor of u * sides puts them.
TEST(FaceOf, EveryFaceStartsAtItsExactBoundary) {
    // The boundary needs more than 64 bits: for the last face of 32767 sides, 32766 * 2^53 is
    // about 2^68.
    __extension__ using Wide = unsigned __int128;
    for (const int sides : {2, 3, 6, 7, 10, 100, 32767}) {
        for (const int face : {2, 3, sides / 2 + 1, sides}) {
            // With two sides the candidate 3 is no face at all. Other small dice merely repeat a
            // candidate.
            if (face < 2 || face > sides) {
                continue;
            }
            // Adding sides - 1 makes the division below round up, which gives the first k inside
            // the face. For face 2 of 2 sides that is (2^53 + 1) / 2, or 2^52.
            const Wide start = (static_cast<Wide>(face - 1) << UniformBitCount) + sides - 1;
            const auto first = static_cast<UniformBits>(start / static_cast<Wide>(sides));
            EXPECT_EQ(FaceOf(first, sides), face) << sides;
            EXPECT_EQ(FaceOf(first - 1, sides), face - 1) << sides;
        }
        EXPECT_EQ(FaceOf(0, sides), 1);
        EXPECT_EQ(FaceOf(UniformBitsEnd - 1, sides), sides);
    }
}

// The batch loop draws and tallies as RollDie, RollOpenEnded and BatchTally do one die at a time.
TEST(RollBatchInto, MatchesDieByDieRollingAndTheTally) {
    for (const bool openEnded : {false, true}) {
        for (const int sides : {2, 6, 100}) {
            RandomSource batchSource(31, 7);
            // The copy starts from the same state, so both ways of rolling see the same stream.
            // Comparing the two sources at the end also catches a draw too many or too few that
            // the results would not show.
            RandomSource dieSource = batchSource;
            Results batch;
            const Tally tally = RollBatchInto(batchSource, {5000, sides, openEnded, 3}, batch);
            Results oneByOne;
            for (int i = 0; i < 5000; ++i) {
                oneByOne.push_back(openEnded ? RollOpenEnded(dieSource, sides)
                                             : RollDie(dieSource, sides));
            }
            EXPECT_EQ(batch, oneByOne) << sides;
            EXPECT_EQ(tally, BatchTally(oneByOne, 3)) << sides;
            EXPECT_EQ(batchSource, dieSource) << "the same number of draws";
        }
    }
}

TEST(RollBatchInto, ReusesTheStorageOfTheLastPress) {
    RandomSource source(3);
    Results results;
    RollBatchInto(source, {32767, 6, true, 4}, results);
    // The pointer is taken at the largest size. The smaller batch that follows must keep the
    // capacity, so the third one fits again without a new allocation.
    const DieResult* storage = results.data();
    RollBatchInto(source, {100, 6, true, 4}, results);
    RollBatchInto(source, {32767, 6, true, 4}, results);
    EXPECT_EQ(results.data(), storage);
    EXPECT_EQ(results.size(), 32767u);
}

TEST(RollOpenEnded, SixesAreRolledAgainAndAdded) {
    ScriptedSource source;
    // Three dice share these six faces: 6 + 6 + 3 is 15, 5 stands alone, and 6 + 1 is 7. Faces are
    // consumed die by die, each die finishing before the next begins.
    source.faces(6, {6, 6, 3, 5, 6, 1});
    EXPECT_EQ(RollBatch(source, 3, 6, true), (Results{15, 5, 7}));
    EXPECT_EQ(source.draws(), 6u);
}

TEST(RollOpenEnded, AFirstRollBelowTheMaximumIsTheResultFromOneDraw) {
    for (int face = 1; face <= 5; ++face) {
        ScriptedSource source;
        source.faces(6, {face});
        EXPECT_EQ(RollOpenEnded(source, 6), face);
        EXPECT_EQ(source.draws(), 1u);
    }
}

TEST(RollOpenEnded, NeverAWholeMultipleOfItsSides) {
    RandomSource source(7);
    for (const int sides : NormalSides) {
        for (int i = 0; i < 20000; ++i) {
            const DieResult r = RollOpenEnded(source, sides);
            ASSERT_GE(r, 1);
            // Every roll but the last adds a full multiple of the sides, and the last adds 1 to
            // sides - 1, so the remainder cannot be 0. On six sides 6 + 6 + 3 leaves 3.
            ASSERT_NE(r % sides, 0) << sides << " sides gave " << r;
        }
    }
}

// One side means each roll is the maximum, so the rule of rolling again would never end. A single
// draw shows that this case is left out of it.
TEST(RollOpenEnded, AOneSidedDieIsRolledOnce) {
    ScriptedSource source;
    EXPECT_EQ(RollOpenEnded(source, 1), 1);
    EXPECT_EQ(source.draws(), 1u);
}

TEST(RollBatch, NoDiceForACountOfZeroOrLess) {
    for (const Number count : {Number{0}, Number{-1}, Number{-32768}}) {
        ScriptedSource source;
        const Results results = RollBatch(source, count, 6, true);
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(source.draws(), 0u);
        EXPECT_EQ(BatchTally(results, 3), Tally{});
    }
}

TEST(RollBatch, PlainDiceAreNotRolledAgain) {
    ScriptedSource source;
    source.faces(6, {6, 6, 2});
    EXPECT_EQ(RollBatch(source, 3, 6, false), (Results{6, 6, 2}));
}

TEST(RollBatch, HoldsTheLargestCount) {
    RandomSource source(1);
    EXPECT_EQ(RollBatch(source, 32767, 6, true).size(), 32767u);
}

struct TallyCase {
    const char* name;
    Results results;
    Number target;
    // The fields are successes, highest and total, in that order: {3, 2, 4} against 3 has two
    // successes, a highest of 4 and a total of 9.
    Tally expected;
};

class BatchTallyTest : public testing::TestWithParam<TallyCase> {};

TEST_P(BatchTallyTest, CountsSuccessesHighestAndTotal) {
    EXPECT_EQ(BatchTally(GetParam().results, GetParam().target), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tallies, BatchTallyTest,
    testing::Values(TallyCase{"ResultEqualToTargetSucceeds", {3, 2, 4}, 3, {2, 4, 9}},
                    TallyCase{"TargetOfOneCountsEveryDie", {1, 5, 2}, 1, {3, 5, 8}},
                    TallyCase{"NegativeTargetCountsEveryDie", {1, 1}, -4, {2, 1, 2}},
                    TallyCase{"TargetAboveEveryResultCountsNone", {5, 15, 7}, 16, {0, 15, 27}},
                    TallyCase{"NoDice", {}, 3, {0, 0, 0}},
                    // Tallies are exact: well past the 16-bit range.
                    TallyCase{"ExactBeyondSixteenBits", {40000, 30000}, 32767, {1, 40000, 70000}}),
    [](const testing::TestParamInfo<TallyCase>& info) { return info.param.name; });

// Chi-square of many plain dice against a uniform spread, from a fixed seed. The bound is the
// 0.1% critical value, so a fair die fails it with that seed only if the mapping is wrong.
double chiSquare(int sides, int rolls, std::uint64_t seed) {
    RandomSource source(seed);
    // The extra slot lets a face index its own count directly. Slot 0 belongs to no face and must
    // still be 0 after the rolls.
    std::vector<int> counts(static_cast<std::size_t>(sides) + 1, 0);
    for (int i = 0; i < rolls; ++i) {
        ++counts[static_cast<std::size_t>(RollDie(source, sides))];
    }
    EXPECT_EQ(counts[0], 0);
    const double expected = static_cast<double>(rolls) / sides;
    double chi = 0;
    for (int face = 1; face <= sides; ++face) {
        const double d = counts[static_cast<std::size_t>(face)] - expected;
        chi += d * d / expected;
    }
    return chi;
}

TEST(RollDie, SixSidedDiceAreFair) {
    // Six faces leave 5 degrees of freedom, and 20.52 is the bound for those. Changing the sides
    // means changing the bound too, as the 99 degrees of the next test show.
    EXPECT_LT(chiSquare(6, 600000, 20261222), 20.52);
}

TEST(RollDie, HundredSidedDiceAreFair) {
    EXPECT_LT(chiSquare(100, 1000000, 20261222), 148.23);
}
