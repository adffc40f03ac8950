#include "Sums.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numbers>

namespace dice {

namespace {

// A binomial is kept out to where its chances fall below this share of its largest: beyond,
// they are below what a double holds (its run is some 37 standard deviations each way).
constexpr double BinomialFloor = 1e-300;
// Below this share of the largest, an FFT's result is its rounding, not a chance.
constexpr double FourierNoise = 1e-15;
// Shorter than this, or with fewer products than the next, a convolution is summed directly:
// exact to the last bit in the tails, and as quick as a transform there.
constexpr std::size_t DirectLength = 128;
constexpr std::size_t DirectProducts = std::size_t{1} << 20;
// Dice of up to this many sides have their characteristic function summed face by face, as
// the Odds window's initiative always has.
constexpr int ClosedFormSides = 12;

Spread certainly(std::int64_t value) {
    return {value, value, value, {1.0}};
}

// Drops the zeros at either end and makes the chances sum to 1.
void tidy(Spread& s) {
    auto first = std::find_if(s.chance.begin(), s.chance.end(), [](double c) { return c > 0; });
    if (first == s.chance.end()) {
        s.chance.assign(1, 1.0);
        return;
    }
    auto last = std::find_if(s.chance.rbegin(), s.chance.rend(), [](double c) { return c > 0; });
    s.low += first - s.chance.begin();
    s.chance.erase(last.base(), s.chance.end());
    s.chance.erase(s.chance.begin(), first);
    double sum = 0;
    for (const double c : s.chance) {
        sum += c;
    }
    for (double& c : s.chance) {
        c /= sum;
    }
}

} // namespace

void Fourier(std::vector<std::complex<double>>& a, int sign) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = sign * 2 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step = std::polar(1.0, angle);
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = a[start + k];
                const std::complex<double> odd = a[start + k + length / 2] * w;
                a[start + k] = even + odd;
                a[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

Tails TailsOf(const Spread& s, std::int64_t value) {
    // below: the chance of less than value; at: of exactly it; above: of more. Each summed
    // from its far end inwards, the smallest chances first.
    double below = 0;
    double at = 0;
    double above = 0;
    for (std::size_t k = 0; k < s.chance.size(); ++k) {
        const std::int64_t v = s.low + static_cast<std::int64_t>(k);
        if (v >= value) {
            at = v == value ? s.chance[k] : 0.0;
            break;
        }
        below += s.chance[k];
    }
    for (std::size_t k = s.chance.size(); k-- > 0;) {
        if (s.low + static_cast<std::int64_t>(k) <= value) {
            break;
        }
        above += s.chance[k];
    }
    const auto smaller = [](double side, double other) {
        return std::clamp(side <= other ? side : 1.0 - other, 0.0, 1.0);
    };
    return {{smaller(below + at, above), value >= s.least, value >= s.most},
            {smaller(above + at, below), value <= s.most, value <= s.least}};
}

std::int64_t QuantileOf(const Spread& s, double share) {
    double atMost = 0;
    for (std::size_t k = 0; k < s.chance.size(); ++k) {
        atMost += s.chance[k];
        if (atMost >= share) {
            return s.low + static_cast<std::int64_t>(k);
        }
    }
    return s.high();
}

Spread BinomialSpread(std::int64_t n, double p) {
    if (n <= 0) {
        return certainly(0);
    }
    if (p >= 1.0) {
        return certainly(n);
    }
    Spread s{0, n, 0, {1.0}};
    if (p <= 0.0) {
        return s; // a success is possible, but rarer than a double can hold
    }
    const double dn = static_cast<double>(n);
    const auto mode = std::min(n, static_cast<std::int64_t>(std::floor((dn + 1) * p)));
    const double m = static_cast<double>(mode);
    const double peak =
        std::exp(std::lgamma(dn + 1) - std::lgamma(m + 1) - std::lgamma(dn - m + 1) +
                 m * std::log(p) + (dn - m) * std::log1p(-p));
    const double odds = p / (1 - p);
    std::vector<double> up{peak};
    for (std::int64_t k = mode; k < n && up.back() >= peak * BinomialFloor; ++k) {
        up.push_back(up.back() * static_cast<double>(n - k) / static_cast<double>(k + 1) * odds);
    }
    std::vector<double> down;
    double c = peak;
    for (std::int64_t k = mode; k > 0 && c >= peak * BinomialFloor; --k) {
        c = c * static_cast<double>(k) / static_cast<double>(n - k + 1) / odds;
        down.push_back(c);
    }
    s.low = mode - static_cast<std::int64_t>(down.size());
    s.chance.assign(down.rbegin(), down.rend());
    s.chance.insert(s.chance.end(), up.begin(), up.end());
    tidy(s);
    return s;
}

// From the n-th power of one die's characteristic function. For many dice only a window of 40
// standard deviations around the mean is transformed: the values beyond it fold onto it with
// chances far below a double's precision, and are left out.
Spread DiceSumSpread(std::int64_t n, int sides) {
    if (n <= 0) {
        return certainly(0);
    }
    if (sides <= 1) {
        return certainly(n);
    }
    const auto un = static_cast<std::size_t>(n);
    const auto faces = static_cast<std::size_t>(sides);
    // Y = sum - n, from 0 to (sides - 1) n.
    const std::size_t range = (faces - 1) * un + 1;
    const double dn = static_cast<double>(n);
    const double deviation = std::sqrt((static_cast<double>(sides) * sides - 1) / 12.0 * dn);
    const auto window = static_cast<std::size_t>(std::ceil(40 * deviation)) + 1;
    const std::size_t size = std::bit_ceil(std::min(range, window));
    std::vector<std::complex<double>> power(size);
    // The chances are real, so the second half of the transform mirrors the first.
    for (std::size_t j = 0; j <= size / 2; ++j) {
        const double omega =
            2 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(size);
        if (sides <= ClosedFormSides) {
            std::complex<double> face = 0;
            for (int f = 0; f < sides; ++f) {
                face += std::polar(1.0 / sides, -omega * f);
            }
            power[j] = std::polar(std::pow(std::abs(face), dn), dn * std::arg(face));
        } else {
            // One die's term in closed form, e^(-i omega (s - 1) / 2) sin(s omega / 2) /
            // (s sin(omega / 2)), since a sum over a hundred faces for each of a million terms
            // would take seconds; its n-th power's angle, pi j (s - 1) n / size, is reduced
            // in integers, where a double would lose it among its turns.
            const double ratio =
                j == 0 ? 1.0 : std::sin(sides * omega / 2) / (sides * std::sin(omega / 2));
            std::uint64_t turns = (j * (faces - 1) % (2 * size)) * (un % (2 * size)) % (2 * size);
            if (ratio < 0 && un % 2 == 1) {
                turns = (turns + size) % (2 * size);
            }
            const double angle =
                -std::numbers::pi * static_cast<double>(turns) / static_cast<double>(size);
            power[j] = std::polar(std::pow(std::abs(ratio), dn), angle);
        }
        if (j > 0 && j < size - j) {
            power[size - j] = std::conj(power[j]);
        }
    }
    Fourier(power, +1);
    const std::size_t centre = (faces - 1) * un / 2;
    const std::size_t first = size >= range ? 0 : centre - size / 2;
    const std::size_t count = std::min(size, range - first);
    Spread s{n, n * sides, n + static_cast<std::int64_t>(first), std::vector<double>(count)};
    for (std::size_t k = 0; k < count; ++k) {
        s.chance[k] = std::max(power[(first + k) % size].real() / static_cast<double>(size), 0.0);
    }
    return s;
}

Spread Convolve(const Spread& a, const Spread& b) {
    const std::size_t na = a.chance.size();
    const std::size_t nb = b.chance.size();
    Spread s{a.least + b.least, a.most + b.most, a.low + b.low,
             std::vector<double>(na + nb - 1, 0.0)};
    if (std::min(na, nb) <= DirectLength || na * nb <= DirectProducts) {
        for (std::size_t i = 0; i < na; ++i) {
            const double ca = a.chance[i];
            for (std::size_t j = 0; j < nb; ++j) {
                s.chance[i + j] += ca * b.chance[j];
            }
        }
        // A sum grown press by press keeps the width of its weight, not of every value.
        const double largest = *std::max_element(s.chance.begin(), s.chance.end());
        for (double& c : s.chance) {
            c = c < largest * BinomialFloor ? 0.0 : c;
        }
        tidy(s);
        return s;
    }
    const std::size_t size = std::bit_ceil(na + nb - 1);
    std::vector<std::complex<double>> fa(size);
    std::vector<std::complex<double>> fb(size);
    std::copy(a.chance.begin(), a.chance.end(), fa.begin());
    std::copy(b.chance.begin(), b.chance.end(), fb.begin());
    Fourier(fa, -1);
    Fourier(fb, -1);
    for (std::size_t k = 0; k < size; ++k) {
        fa[k] *= fb[k];
    }
    Fourier(fa, +1);
    double largest = 0;
    for (std::size_t k = 0; k < s.chance.size(); ++k) {
        s.chance[k] = fa[k].real() / static_cast<double>(size);
        largest = std::max(largest, s.chance[k]);
    }
    for (double& c : s.chance) {
        c = c < largest * FourierNoise ? 0.0 : c;
    }
    tidy(s);
    return s;
}

Spread SuccessesSpread(std::span<const BinomialTerm> terms) {
    // Dice against one target are one binomial, however many presses rolled them.
    std::map<Number, std::int64_t> byTarget;
    for (const BinomialTerm& t : terms) {
        byTarget[t.target] += t.dice;
    }
    Spread sum;
    for (const auto& [target, dice] : byTarget) {
        sum = Convolve(sum, BinomialSpread(dice, SuccessChance(target)));
    }
    return sum;
}

double ExpectedSuccesses(std::span<const BinomialTerm> terms) {
    double expected = 0;
    for (const BinomialTerm& t : terms) {
        expected += static_cast<double>(t.dice) * SuccessChance(t.target);
    }
    return expected;
}

} // namespace dice
