#pragma once

#include "Odds.h"

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace dice {

// The exact distribution of a sum of independent counts over many presses: binomial successes
// of different sizes and chances, and sums of plain dice, convolved (by FFT where large).

// A distribution over whole numbers: chance[k] is the chance of exactly low + k. Every value
// from least to most can happen; those outside the stored run have chances too small for a
// double (a binomial's far tails, or below an FFT's rounding) and count as 0.
struct Spread {
    std::int64_t least = 0;
    std::int64_t most = 0;
    std::int64_t low = 0;
    std::vector<double> chance{1.0};

    std::int64_t high() const { return low + static_cast<std::int64_t>(chance.size()) - 1; }
};

// The chances of a sum being at most and at least a value. Each is summed from the end whose
// sum is the smaller, so a chance near 1 is 1 less the other side's, as exact as a double
// allows; certain only where no other value can happen. The chance of less than a value, as
// exact, is the at-most of the value before it.
struct Tails {
    Chance atMost;
    Chance atLeast;
};
Tails TailsOf(const Spread& spread, std::int64_t value);
// The least value whose chance of at most it reaches share, for 0 < share < 1: the band that a
// share of evenings stay in runs from the quantile of (1 - share) / 2 to that of (1 + share) / 2.
std::int64_t QuantileOf(const Spread& spread, double share);

// n independent successes of chance p each.
Spread BinomialSpread(std::int64_t n, double p);
// The sum of n plain dice of sides faces each (Odds' initiative for six).
Spread DiceSumSpread(std::int64_t n, int sides);
// The sum of two independent values: directly where one is short, exact to the last bits even
// in the far tails; by FFT where both are long, exact to some 1e-15 of the whole.
Spread Convolve(const Spread& a, const Spread& b);

// n dice against one target.
struct BinomialTerm {
    std::int64_t dice = 0;
    Number target = 0;
};
// The successes of all terms together, and what they are expected to be.
Spread SuccessesSpread(std::span<const BinomialTerm> terms);
double ExpectedSuccesses(std::span<const BinomialTerm> terms);

// An in-place discrete Fourier transform of a power-of-two length, with e^(sign 2 pi i jk / N).
void Fourier(std::vector<std::complex<double>>& a, int sign);

} // namespace dice
