#include "RandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using dice::RandomSource;

namespace {

std::vector<double> stream(RandomSource& source, int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(source.NextUniform());
    }
    return values;
}

} // namespace

TEST(RandomSource, UniformValuesAreMultiplesOfTwoToMinus53BelowOne) {
    RandomSource source(99);
    for (int i = 0; i < 100000; ++i) {
        const double u = source.NextUniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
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
    RandomSource untouched = source;
    source.Reseed();
    EXPECT_NE(stream(source, 20), stream(untouched, 20));
}

TEST(RandomSource, TwoSourcesStartedTogetherDiffer) {
    RandomSource a;
    RandomSource b;
    EXPECT_NE(stream(a, 4), stream(b, 4));
}
