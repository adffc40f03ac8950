#include "Odds.h"

#include "Sums.h"

#include <algorithm>
#include <cmath>

namespace dice {

namespace {

// Chances below this share of a distribution's largest are left out of a convolution: they
// could not move a sum of doubles.
constexpr double Negligible = 1e-20;
// The open test lists highest dice until the chance of going higher rounds to less than 0.1%.
constexpr double OpenTail = 5e-4;

std::size_t diceOf(Number count) {
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

// The chance that an open-ended d6 reaches t, for any t.
double reaches(std::int64_t t) {
    if (t <= 1) {
        return 1.0;
    }
    // t = 6q + r with 1 <= r <= 6: q sixes, then a roll of r or more on a fresh die.
    const std::int64_t sixes = (t - 1) / SixSides;
    const std::int64_t rest = t - sixes * SixSides;
    const double last = rest == 1 ? 1.0 : static_cast<double>(SixSides + 1 - rest) / SixSides;
    return last * std::pow(1.0 / SixSides, static_cast<double>(sixes));
}

// Fills in each outcome's chance of it or more; the first is certain. Each is summed from the
// end whose sum is the smaller: near 1, from the chances of less.
void addAtLeast(Distribution& outcomes) {
    std::vector<double> below(outcomes.size(), 0.0);
    double head = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        below[i] = head;
        head += outcomes[i].exactly;
    }
    double tail = 0;
    for (std::size_t i = outcomes.size(); i-- > 0;) {
        tail += outcomes[i].exactly;
        outcomes[i].atLeast = below[i] < 0.5 ? 1.0 - below[i] : std::min(tail, 1.0);
    }
    if (!outcomes.empty()) {
        outcomes.front().atLeast = 1.0;
    }
}

Distribution certain(std::int64_t value) {
    return {{value, 1.0, 1.0}};
}

// The successes of n open-ended d6 against target: binomial, from its mode outwards.
Distribution successCounts(std::size_t n, Number target) {
    if (n == 0 || target <= 1) {
        return certain(static_cast<std::int64_t>(n));
    }
    const double p = reaches(target);
    std::vector<double> chance(n + 1, 0.0);
    if (p == 0.0) {
        chance[0] = 1.0; // a success is possible, but rarer than a double can hold
    } else {
        const double dn = static_cast<double>(n);
        const auto mode = std::min(n, static_cast<std::size_t>(std::floor((dn + 1) * p)));
        const double m = static_cast<double>(mode);
        chance[mode] = std::exp(std::lgamma(dn + 1) - std::lgamma(m + 1) - std::lgamma(dn - m + 1) +
                                m * std::log(p) + (dn - m) * std::log1p(-p));
        const double odds = p / (1 - p);
        for (std::size_t k = mode; k < n; ++k) {
            chance[k + 1] =
                chance[k] * static_cast<double>(n - k) / static_cast<double>(k + 1) * odds;
        }
        for (std::size_t k = mode; k > 0; --k) {
            chance[k - 1] =
                chance[k] * static_cast<double>(k) / static_cast<double>(n - k + 1) / odds;
        }
        double sum = 0;
        for (const double c : chance) {
            sum += c;
        }
        for (double& c : chance) {
            c /= sum;
        }
    }
    Distribution outcomes(n + 1);
    for (std::size_t k = 0; k <= n; ++k) {
        outcomes[k] = {static_cast<std::int64_t>(k), chance[k], 0};
    }
    addAtLeast(outcomes);
    return outcomes;
}

double meanOf(const Distribution& outcomes) {
    double mean = 0;
    for (const Outcome& o : outcomes) {
        mean += static_cast<double>(o.value) * o.exactly;
    }
    return mean;
}

// The outcomes that carry weight: a binomial's are one run around its mode.
std::pair<std::size_t, std::size_t> weightyRange(const Distribution& d) {
    const double largest =
        std::max_element(d.begin(), d.end(), [](const Outcome& a, const Outcome& b) {
            return a.exactly < b.exactly;
        })->exactly;
    std::size_t first = 0;
    std::size_t last = d.size() - 1;
    while (first < last && d[first].exactly < largest * Negligible) {
        ++first;
    }
    while (last > first && d[last].exactly < largest * Negligible) {
        --last;
    }
    return {first, last};
}

// Character 1's successes against character 2's.
void compareSides(const Distribution& one, const Distribution& two, Odds& odds) {
    const std::int64_t low = one.front().value - two.back().value;
    const std::int64_t high = one.back().value - two.front().value;
    std::vector<double> difference(static_cast<std::size_t>(high - low + 1), 0.0);
    const auto [first1, last1] = weightyRange(one);
    const auto [first2, last2] = weightyRange(two);
    for (std::size_t i = first1; i <= last1; ++i) {
        const double c1 = one[i].exactly;
        for (std::size_t j = first2; j <= last2; ++j) {
            difference[static_cast<std::size_t>(one[i].value - two[j].value - low)] +=
                c1 * two[j].exactly;
        }
    }
    odds.outcomes.resize(difference.size());
    double wins1 = 0;
    double ties = 0;
    double wins2 = 0;
    for (std::size_t k = 0; k < difference.size(); ++k) {
        const std::int64_t d = low + static_cast<std::int64_t>(k);
        odds.outcomes[k] = {d, difference[k], 0};
        (d > 0 ? wins1 : d < 0 ? wins2 : ties) += difference[k];
    }
    addAtLeast(odds.outcomes);
    odds.mean = meanOf(one) - meanOf(two);
    // A side near certain to win is given as 1 less the others, which are summed exactly.
    const auto nearOne = [](double p, double others) { return p > 0.5 ? 1.0 - others : p; };
    odds.character1Wins = {nearOne(wins1, ties + wins2), high > 0, low > 0};
    odds.tie = {nearOne(ties, wins1 + wins2), low <= 0 && high >= 0, low == 0 && high == 0};
    odds.character2Wins = {nearOne(wins2, wins1 + ties), low < 0, high < 0};
}

// The highest of n open-ended d6. No result is a multiple of six.
Distribution highestOf(std::size_t n) {
    if (n == 0) {
        return certain(0);
    }
    const double dn = static_cast<double>(n);
    const auto atLeast = [dn](std::int64_t m) { return -std::expm1(dn * std::log1p(-reaches(m))); };
    const auto following = [](std::int64_t m) { return (m + 1) % SixSides == 0 ? m + 2 : m + 1; };
    Distribution outcomes;
    for (std::int64_t m = 1;; m = following(m)) {
        const double here = m == 1 ? 1.0 : atLeast(m);
        const double beyond = atLeast(following(m));
        outcomes.push_back({m, here - beyond, here});
        if (beyond < OpenTail) {
            return outcomes;
        }
    }
}

// The sum of n plain d6, as the sums of the statistics have it, over its whole range.
Distribution sumOf(std::size_t n) {
    if (n == 0) {
        return certain(0);
    }
    const Spread sum = DiceSumSpread(static_cast<std::int64_t>(n), SixSides);
    Distribution outcomes(static_cast<std::size_t>(sum.most - sum.least + 1));
    for (std::size_t k = 0; k < outcomes.size(); ++k) {
        const std::int64_t value = sum.least + static_cast<std::int64_t>(k);
        const bool stored = value >= sum.low && value <= sum.high();
        outcomes[k] = {value, stored ? sum.chance[static_cast<std::size_t>(value - sum.low)] : 0.0,
                       0};
    }
    addAtLeast(outcomes);
    return outcomes;
}

} // namespace

Chance ExactlyChance(const std::vector<Outcome>& outcomes, std::size_t index) {
    return {outcomes[index].exactly, true, outcomes.size() == 1};
}

Chance AtLeastChance(const std::vector<Outcome>& outcomes, std::size_t index) {
    return {outcomes[index].atLeast, true, index == 0};
}

double AtLeastSuccesses(int n, int k, Number target) {
    if (k <= 0 || (target <= 1 && n >= k)) {
        return 1.0;
    }
    if (n < k || target <= 1) {
        return 0.0;
    }
    // 1 less the chances of fewer than k successes, each binomial term from its logarithm:
    // k terms, however many dice, and as exact near 1 as the distribution's own at-least.
    const double p = reaches(target);
    if (p <= 0.0) {
        return 0.0;
    }
    const double dn = static_cast<double>(n);
    double below = 0;
    for (int j = 0; j < k; ++j) {
        const double dj = static_cast<double>(j);
        below += std::exp(std::lgamma(dn + 1) - std::lgamma(dj + 1) - std::lgamma(dn - dj + 1) +
                          dj * std::log(p) + (dn - dj) * std::log1p(-p));
    }
    return std::clamp(1.0 - below, 0.0, 1.0);
}

std::vector<DiceNeeded> DiceNeededFor(Number target, int upTo, const std::vector<double>& chances) {
    std::vector<DiceNeeded> needed;
    for (int k = 1; k <= upTo; ++k) {
        DiceNeeded row{k, {}};
        // The chance grows with every die: the least pool is bracketed by doubling, so its cost
        // follows the answer, then found by halving; none where the largest pool falls short.
        for (const double chance : chances) {
            if (AtLeastSuccesses(MaxDice, k, target) < chance) {
                row.dice.emplace_back();
                continue;
            }
            int low = k;
            int high = k;
            while (high < MaxDice && AtLeastSuccesses(high, k, target) < chance) {
                low = high + 1;
                high = std::min(MaxDice, 2 * high);
            }
            while (low < high) {
                const int mid = low + (high - low) / 2;
                if (AtLeastSuccesses(mid, k, target) >= chance) {
                    high = mid;
                } else {
                    low = mid + 1;
                }
            }
            row.dice.emplace_back(low);
        }
        needed.push_back(std::move(row));
    }
    return needed;
}

double SuccessChance(Number target) {
    return reaches(target);
}

Odds OddsOf(const TestEntries& entries) {
    const auto& v = entries.values;
    Odds odds;
    odds.test = entries.test;
    switch (entries.test) {
    case TestKind::Opposed:
        compareSides(successCounts(diceOf(v[0]), v[1]), successCounts(diceOf(v[1]), v[0]), odds);
        break;
    case TestKind::Contest:
        compareSides(successCounts(diceOf(v[0]), v[2]), successCounts(diceOf(v[1]), v[3]), odds);
        break;
    case TestKind::Success: {
        const std::size_t n = diceOf(v[0]);
        odds.outcomes = successCounts(n, v[1]);
        odds.mean = static_cast<double>(n) * reaches(v[1]);
        odds.everyOneAOne = {std::pow(1.0 / SixSides, static_cast<double>(n)), n > 0, false};
        break;
    }
    case TestKind::Open:
        odds.outcomes = highestOf(diceOf(v[0]));
        break;
    case TestKind::Initiative:
        odds.outcomes = sumOf(diceOf(v[0]));
        odds.mean = 3.5 * static_cast<double>(diceOf(v[0]));
        break;
    }
    return odds;
}

} // namespace dice
