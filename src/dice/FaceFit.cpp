/*
 * Face counts become a chi-square statistic, the statistic a p-value through the incomplete gamma
 * function, and the p-value a verdict. The gamma function is computed by one of two expansions,
 * chosen by where x lies against a + 1, and both stop at a relative precision or after a fixed
 * number of terms. FitOfFaces must run first, as FairnessOf reads its rolls, faces and p.
 */
#include "FaceFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dice {

namespace {

constexpr int MostTerms = 100000;
constexpr double Precision = 1e-16;

// P(a, x) by its series, for x < a + 1, where it converges fast.
double lowerBySeries(double a, double x) {
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < MostTerms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (term < sum * Precision) {
            break;
        }
    }
    // The factors are joined as logarithms, so that a large power or gamma value does not overflow
    // before they cancel.
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (Lentz's method), for x >= a + 1: small values keep their
// precision, where 1 - P would round them away.
double upperByFraction(double a, double x) {
    // Small enough to stand in for zero, yet its reciprocal is still a finite double.
    constexpr double Tiny = std::numeric_limits<double>::min() / Precision;
    double b = x + 1 - a;
    double c = 1 / Tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < MostTerms; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        // A denominator at or near zero is replaced, so the divisions that follow stay finite.
        d = std::abs(d) < Tiny ? Tiny : d;
        c = b + an / c;
        c = std::abs(c) < Tiny ? Tiny : c;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        // Doubles beside 1 differ from it by more than Precision, so this stops only when step is
        // exactly 1.
        if (std::abs(step - 1) < Precision) {
            break;
        }
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

double UpperGammaQ(double a, double x) {
    // Also keeps log(0) out of the series; a perfectly even count gets p = 1.
    if (x <= 0) {
        return 1.0;
    }
    if (x < a + 1) {
        return std::clamp(1.0 - lowerBySeries(a, x), 0.0, 1.0);
    }
    return std::clamp(upperByFraction(a, x), 0.0, 1.0);
}

FaceFit FitOfFaces(std::span<const std::int64_t> counts) {
    FaceFit fit;
    fit.faces = static_cast<int>(counts.size());
    for (const std::int64_t c : counts) {
        fit.rolls += c;
    }
    // Returns with p still 1, before a division by zero faces or zero expected rolls.
    if (fit.faces < 2 || fit.rolls == 0) {
        return fit;
    }
    // Counts 10, 10, 10, 10, 10, 22 expect 12 each: five times 4/12 plus 100/12 gives a statistic
    // of 10 with 5 degrees.
    const double expected = static_cast<double>(fit.rolls) / fit.faces;
    for (const std::int64_t c : counts) {
        const double off = static_cast<double>(c) - expected;
        fit.statistic += off * off / expected;
    }
    fit.degrees = fit.faces - 1;
    fit.p = UpperGammaQ(fit.degrees / 2.0, fit.statistic / 2);
    return fit;
}

Fairness FairnessOf(const FaceFit& fit, int looks) {
    // A six-sided die needs 30 rolls; 29 are too few.
    if (fit.faces < 2 || static_cast<double>(fit.rolls) < ExpectedPerFaceAtLeast * fit.faces) {
        return Fairness::TooFewRolls;
    }
    // A p of 0.004 is unusual alone, but among three looks it becomes 0.012 and is not.
    const double adjusted = std::min(1.0, fit.p * std::max(looks, 1));
    if (adjusted < FarFromEvenBelow) {
        return Fairness::FarFromEven;
    }
    return adjusted < UnusualBelow ? Fairness::Unusual : Fairness::NothingUnusual;
}

} // namespace dice
