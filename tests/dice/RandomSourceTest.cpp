/*
 * Checks the random stream beneath the dice: its raw 64-bit outputs, the uniform values made from
 * them, and how copying and reseeding move it. Raw outputs are held against published values, and
 * the two-lane way of drawing against the plain one. The remaining tests compare whole stretches
 * of two streams for equality or difference.
 */
#include "RandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using dice::RandomSource;

namespace {

// Drawing advances the caller's source by n values, and some tests rely on that to move its state
// on.
std::vector<double> stream(RandomSource& source, int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(source.NextUniform());
    }
    return values;
}

} // namespace

// The first outputs of PCG64 seeded with state 42 and stream 54, as its authors publish them.
TEST(RandomSource, GivesThePublishedPcg64Outputs) {
    RandomSource source(42, 54);
    const std::vector<std::uint64_t> expected{0x86b1da1d72062b68, 0x1304aa46c9853d39,
                                              0xa3670e9e0dd50358, 0xf9090e529a7dae00,
                                              0xc85b9fd837996f2c, 0x606121f8e3919196};
    std::vector<std::uint64_t> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        drawn.push_back(source());
    }
    EXPECT_EQ(drawn, expected);
}

// Drawn two states at a time, the same outputs in the same order, odd counts too, and the
// engine ends where drawing one at a time leaves it.
TEST(LeapingPcg64, DrawsTwoAtATimeWhatOneAtATimeDraws) {
    for (const int count : {1, 2, 5, 6, 1001}) {
        dice::LeapingPcg64 leaping(42, 54);
        dice::LeapingPcg64 stepping(42, 54);
        std::vector<std::uint64_t> twoAtATime;
        dice::LeapingPcg64::Lanes lanes = leaping.lanes();
        // An odd count stops halfway through a pair, the case where the lanes could hand back a
        // state one step off.
        for (int i = 0; i < count; ++i) {
            twoAtATime.push_back(lanes());
        }
        // The lanes' progress has to be handed back before the engines are compared, since the
        // drawing went through them and not through the engine.
        leaping.resume(lanes);
        std::vector<std::uint64_t> oneAtATime;
        for (int i = 0; i < count; ++i) {
            oneAtATime.push_back(stepping());
        }
        EXPECT_EQ(twoAtATime, oneAtATime) << count;
        // Both ways could agree on the same wrong stream, so the first output is also held against
        // the published one.
        EXPECT_EQ(twoAtATime.front(), 0x86b1da1d72062b68u);
        EXPECT_TRUE(leaping == stepping) << count;
    }
}

TEST(RandomSource, AUniformValueIsTheTop53BitsOfADraw) {
    RandomSource source(42, 54);
    EXPECT_EQ(source.NextBits(), 0x86b1da1d72062b68u >> 11);
    // Shifting a 64-bit draw by 11 leaves 53 bits, which a double holds exactly, and the factor
    // 2^-53 brings them into [0, 1). This is the second draw, as NextBits took the first.
    EXPECT_EQ(source.NextUniform(), static_cast<double>(0x1304aa46c9853d39u >> 11) * 0x1p-53);
}

TEST(RandomSource, AnInjectedClockMakesReseedsRepeat) {
    // Each call of counter() makes a clock with its own n, so both sources read 1, 2, 3 on their
    // successive reseeds.
    const auto counter = [] { return [n = std::uint64_t{0}]() mutable { return ++n; }; };
    RandomSource a(5, 0, counter());
    RandomSource b(5, 0, counter());
    for (int press = 0; press < 3; ++press) {
        a.Reseed();
        b.Reseed();
        EXPECT_EQ(stream(a, 10), stream(b, 10));
    }
}

TEST(RandomSource, UniformValuesAreMultiplesOfTwoToMinus53BelowOne) {
    RandomSource source(99);
    for (int i = 0; i < 100000; ++i) {
        const double u = source.NextUniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        // Scaling by a power of two is exact here, so a fraction left over can only come from the
        // value itself.
        const double scaled = std::ldexp(u, 53);
        ASSERT_EQ(scaled, std::floor(scaled));
    }
}

TEST(RandomSource, ACopiedStateReplaysTheSameValues) {
    RandomSource source(5);
    stream(source, 10);
    RandomSource copy = source;
    EXPECT_EQ(copy, source);
    EXPECT_EQ(stream(copy, 50), stream(source, 50));
}

TEST(RandomSource, TwoReseedsWithinOneClockTickGiveDifferentStreams) {
    RandomSource source(5);
    source.ReseedWith(123456789);
    const auto first = stream(source, 20);
    // The reading is the same, but the state has moved on by 20 draws since. Reseeding has to take
    // in the old state as well as the clock for the streams to differ.
    source.ReseedWith(123456789);
    EXPECT_NE(stream(source, 20), first);
}

TEST(RandomSource, TheSameStateAndClockReadingGiveTheSameStream) {
    RandomSource a(5);
    RandomSource b(5);
    a.ReseedWith(42);
    b.ReseedWith(42);
    EXPECT_EQ(stream(a, 20), stream(b, 20));
}

TEST(RandomSource, ReseedingFromTheClockMovesTheStream) {
    RandomSource source(5);
    // Copied before the reseed, this shows what the source would have given without it.
    RandomSource untouched = source;
    source.Reseed();
    EXPECT_NE(stream(source, 20), stream(untouched, 20));
}

TEST(RandomSource, TwoSourcesStartedTogetherDiffer) {
    RandomSource a;
    RandomSource b;
    EXPECT_NE(stream(a, 4), stream(b, 4));
}
