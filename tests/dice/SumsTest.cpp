#include "Sums.h"
#include "Odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using namespace dice;

namespace {

double chanceOf(const Spread& s, std::int64_t value) {
    if (value < s.low || value > s.high()) {
        return 0.0;
    }
    return s.chance[static_cast<std::size_t>(value - s.low)];
}

// One open-ended d6 against a target up to 12, by its faces: a success or not, with the chance
// of each way the die can end.
std::vector<std::pair<bool, double>> waysOfOneDie(Number target) {
    std::vector<std::pair<bool, double>> ways;
    for (int first = 1; first <= 6; ++first) {
        if (first < 6 || target <= 6) {
            ways.emplace_back(first >= target, 1.0 / 6);
            continue;
        }
        for (int second = 1; second <= 6; ++second) {
            ways.emplace_back(6 + second >= target, 1.0 / 36);
        }
    }
    return ways;
}

// Every way all the dice can fall, counted: the successes' distribution by enumeration.
std::map<std::int64_t, double> enumerate(const std::vector<BinomialTerm>& terms) {
    std::map<std::int64_t, double> counts{{0, 1.0}};
    for (const BinomialTerm& t : terms) {
        for (std::int64_t d = 0; d < t.dice; ++d) {
            std::map<std::int64_t, double> next;
            for (const auto& [successes, chance] : counts) {
                for (const auto& [success, way] : waysOfOneDie(t.target)) {
                    next[successes + (success ? 1 : 0)] += chance * way;
                }
            }
            counts = std::move(next);
        }
    }
    return counts;
}

struct SumCase {
    std::string name;
    std::vector<BinomialTerm> terms;
};

// A binomial's chances from their logarithms, term by term.
double binomial(std::int64_t n, std::int64_t k, double p) {
    const double dn = static_cast<double>(n);
    const double dk = static_cast<double>(k);
    return std::exp(std::lgamma(dn + 1) - std::lgamma(dk + 1) - std::lgamma(dn - dk + 1) +
                    dk * std::log(p) + (dn - dk) * std::log1p(-p));
}

} // namespace

TEST(SuccessesSpread, AgreesWithEveryWayTheDiceFall) {
    const std::vector<SumCase> cases{
        {"no dice", {}},
        {"one press", {{4, 5}}},
        {"two targets", {{3, 4}, {2, 6}}},
        {"the rule of six", {{2, 8}, {3, 12}, {1, 2}}},
        {"a sure target beside others", {{3, 1}, {2, 5}}},
        {"one target twice", {{2, 5}, {3, 5}}},
        {"a seven is a six", {{2, 7}, {2, 6}, {3, 3}}},
    };
    for (const SumCase& c : cases) {
        const std::map<std::int64_t, double> expected = enumerate(c.terms);
        const Spread got = SuccessesSpread(c.terms);
        std::int64_t dice = 0;
        double mean = 0;
        for (const BinomialTerm& t : c.terms) {
            dice += t.dice;
        }
        for (const auto& [value, chance] : expected) {
            mean += static_cast<double>(value) * chance;
        }
        EXPECT_EQ(got.most, dice) << c.name;
        EXPECT_NEAR(ExpectedSuccesses(c.terms), mean, 1e-12) << c.name;
        double sum = 0;
        for (std::int64_t v = got.least; v <= got.most; ++v) {
            const double want = expected.count(v) ? expected.at(v) : 0.0;
            EXPECT_NEAR(chanceOf(got, v), want, 1e-15 + want * 1e-12) << c.name << " at " << v;
            sum += want;
            const Tails tails = TailsOf(got, v);
            EXPECT_NEAR(tails.atMost.p, sum, 1e-13) << c.name << " at most " << v;
            EXPECT_NEAR(tails.atLeast.p, 1 - sum + want, 1e-13) << c.name << " at least " << v;
        }
    }
}

TEST(SuccessesSpread, IsTheOddsWindowsForOnePress) {
    for (const auto& [dice, target] : {std::pair<Number, Number>{12, 5}, {300, 9}, {32767, 4}}) {
        const Odds odds = OddsOf({TestKind::Success, {dice, target}});
        const BinomialTerm term{dice, target};
        const Spread got = SuccessesSpread({&term, 1});
        EXPECT_NEAR(ExpectedSuccesses({&term, 1}), odds.mean, 1e-9 * odds.mean);
        for (const Outcome& o : odds.outcomes) {
            if (o.exactly > 1e-300) {
                EXPECT_NEAR(chanceOf(got, o.value), o.exactly, 1e-12 * o.exactly + 1e-300)
                    << dice << " dice, " << o.value;
                // P(at least v) is 1 - P(at most v - 1).
                const Tails tails = TailsOf(got, o.value);
                EXPECT_NEAR(tails.atLeast.p, o.atLeast,
                            1e-11 * std::min(o.atLeast, 1 - o.atLeast) + 1e-15)
                    << dice << " dice, " << o.value;
            }
        }
    }
}

// Two long binomials go through the FFT; the sum of their chances is the binomial of all the
// dice, which is known term by term.
TEST(SuccessesSpread, ConvolvesLongOnesByFourierAsExactlyAsDirectly) {
    const std::vector<BinomialTerm> terms{{20000, 5}, {30000, 5}};
    const Spread a = BinomialSpread(20000, SuccessChance(5));
    const Spread b = BinomialSpread(30000, SuccessChance(5));
    ASSERT_GT(a.chance.size() * b.chance.size(), std::size_t{1} << 20);
    const Spread sum = Convolve(a, b);
    const double p = SuccessChance(5);
    double below = 0;
    for (std::int64_t v = 0; v < 16000; ++v) {
        below += binomial(50000, v, p);
    }
    for (std::int64_t v = 16000; v <= 17400; v += 100) {
        const double want = binomial(50000, v, p);
        EXPECT_NEAR(chanceOf(sum, v), want, 1e-14 + want * 1e-9) << v;
    }
    // A transform's rounding is some 1e-16 of the whole, spread over the values.
    EXPECT_NEAR(TailsOf(sum, 16000 - 1).atMost.p, below, 1e-15);
    EXPECT_NEAR(TailsOf(sum, 16000).atLeast.p, 1 - below, 1e-12);
    EXPECT_NEAR(TailsOf(sum, 16000).atLeast.p, TailsOf(SuccessesSpread(terms), 16000).atLeast.p,
                1e-12);
}

TEST(TailsOf, SaysCertainOnlyAtTheEnds) {
    const Spread three = BinomialSpread(3, 0.5);
    EXPECT_TRUE(TailsOf(three, 3).atMost.certain);
    EXPECT_TRUE(TailsOf(three, 0).atLeast.certain);
    EXPECT_FALSE(TailsOf(three, 2).atMost.certain);
    EXPECT_DOUBLE_EQ(TailsOf(three, 2).atMost.p, 7.0 / 8);
    EXPECT_FALSE(TailsOf(three, -1).atMost.possible);
    EXPECT_FALSE(TailsOf(three, 4).atLeast.possible);

    // A thousand dice at 2 need 700 successes or fewer: far below a double's 1 - 1e-16, and
    // still possible; at least 700 rounds to 1 and is not certain.
    const double p = SuccessChance(2);
    const Spread many = BinomialSpread(1000, p);
    double atMost = 0;
    for (std::int64_t k = 0; k <= 700; ++k) {
        atMost += binomial(1000, k, p);
    }
    const Tails tails = TailsOf(many, 700);
    EXPECT_NEAR(tails.atMost.p, atMost, atMost * 1e-9);
    EXPECT_GT(tails.atMost.p, 0);
    EXPECT_EQ(tails.atLeast.p, 1.0);
    EXPECT_FALSE(tails.atLeast.certain);
    EXPECT_TRUE(tails.atLeast.possible);
    // 900 successes of a thousand dice at 12 is beyond what a double holds, and not certain.
    const Spread hard = BinomialSpread(1000, SuccessChance(12));
    ASSERT_LT(hard.high(), 900);
    EXPECT_EQ(TailsOf(hard, 900).atMost.p, 1.0);
    EXPECT_FALSE(TailsOf(hard, 900).atMost.certain);
    EXPECT_TRUE(TailsOf(hard, 900).atLeast.possible);
    // A success too rare for a double is still possible.
    EXPECT_TRUE(TailsOf(BinomialSpread(5, SuccessChance(32767)), 1).atLeast.possible);
}

// Ten fair coins: at most 0 has 1 of 1024 ways, at most 2 56, at most 3 176, at most 4 386, at most
// 5 638, at most 7 968, at most 8 1013.
TEST(QuantileOf, IsTheLeastValueReachingTheShare) {
    const Spread coins = BinomialSpread(10, 0.5);
    const std::vector<std::pair<double, std::int64_t>> rows{
        {0.05, 2}, {0.06, 3}, {0.5, 5}, {0.95, 8}, {0.99, 9}, {0.0005, 0}, {0.001, 1}};
    for (const auto& [share, value] : rows) {
        EXPECT_EQ(QuantileOf(coins, share), value) << share;
    }
    // A share reached exactly is reached.
    const Spread two{0, 2, 0, {0.25, 0.5, 0.25}};
    EXPECT_EQ(QuantileOf(two, 0.25), 0);
    EXPECT_EQ(QuantileOf(two, 0.75), 1);
}

// Every kind of die the Normal window rolls, by enumeration for few dice; the six-sided one is
// the Odds window's initiative.
TEST(DiceSumSpread, AgreesWithEveryWayTheDiceFall) {
    for (const int sides : {2, 4, 6, 8, 10, 12, 20, 100}) {
        for (const std::int64_t n : {1, 2, 3}) {
            std::map<std::int64_t, double> ways{{0, 1.0}};
            for (std::int64_t d = 0; d < n; ++d) {
                std::map<std::int64_t, double> next;
                for (const auto& [sum, chance] : ways) {
                    for (int f = 1; f <= sides; ++f) {
                        next[sum + f] += chance / sides;
                    }
                }
                ways = std::move(next);
            }
            const Spread got = DiceSumSpread(n, sides);
            EXPECT_EQ(got.least, n);
            EXPECT_EQ(got.most, n * sides);
            for (const auto& [sum, chance] : ways) {
                EXPECT_NEAR(chanceOf(got, sum), chance, 1e-14) << n << "d" << sides << " " << sum;
            }
        }
    }
    // Many dice of many sides, whose transform is in closed form, against one die convolved
    // at a time, directly.
    for (const int sides : {20, 100}) {
        Spread direct;
        const Spread one = DiceSumSpread(1, sides);
        for (int d = 0; d < 300; ++d) {
            direct = Convolve(direct, one);
        }
        const Spread got = DiceSumSpread(300, sides);
        EXPECT_EQ(got.most, 300 * sides);
        const double peak = *std::max_element(direct.chance.begin(), direct.chance.end());
        for (std::int64_t v = direct.low; v <= direct.high(); ++v) {
            const double want = direct.chance[static_cast<std::size_t>(v - direct.low)];
            EXPECT_NEAR(chanceOf(got, v), want, peak * 1e-13 + want * 1e-9)
                << "300d" << sides << " " << v;
        }
    }
    const Odds initiative = OddsOf({TestKind::Initiative, {40}});
    const Spread forty = DiceSumSpread(40, SixSides);
    for (const Outcome& o : initiative.outcomes) {
        EXPECT_NEAR(chanceOf(forty, o.value), o.exactly, 1e-15) << o.value;
    }
}
