#pragma once

#include <cstdint>
#include <span>

namespace dice {

// Whether a die's faces came up as often as equal chances would have them: Pearson's
// chi-square test of the count of each face.
struct FaceFit {
    std::int64_t rolls = 0;
    int faces = 0;
    double statistic = 0;
    int degrees = 0;
    // The chance of a statistic at least this large from a fair die.
    double p = 1;
};
// counts[f] is how often face f + 1 came up.
FaceFit FitOfFaces(std::span<const std::int64_t> counts);

// The regularised upper incomplete gamma function Q(a, x) = Gamma(a, x) / Gamma(a), for a > 0:
// a chi-square statistic x's p-value with k degrees of freedom is Q(k / 2, x / 2).
double UpperGammaQ(double a, double x);

// What a test's p says, said so as not to cry wolf.
enum class Fairness {
    // Fewer than five rolls expected of each face: the test's chances do not hold yet.
    TooFewRolls,
    NothingUnusual,
    // A fair die does this about once in a hundred looks.
    Unusual,
    // About once in a thousand: the die is likely uneven.
    FarFromEven,
};
inline constexpr double ExpectedPerFaceAtLeast = 5;
inline constexpr double UnusualBelow = 0.01;
inline constexpr double FarFromEvenBelow = 0.001;

// The verdict on one of looks tests shown together (a test per kind of die in the selection).
// Among many tests one is small by chance alone: with six kinds of die shown, a fair set shows
// a p below 0.05 in a quarter of the evenings. So each p is first multiplied by the number of
// looks (Bonferroni's bound, which holds whatever the tests share), and the thresholds are
// 0.01 and 0.001 rather than 0.05, since a player looks again evening after evening.
Fairness FairnessOf(const FaceFit& fit, int looks);

} // namespace dice
