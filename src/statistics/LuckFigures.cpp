/*
 * Keeps running counts of the picked presses and works out exact distributions from them when
 * asked. add passes each press through m_reader, then adds the picked ones to the sums, the counts
 * by target, sides and face, and the line of luck. successSpread and totalSpread share upToDate,
 * which changes mutable members, so even the const queries must not run on two threads at once.
 */
#include "LuckFigures.h"

namespace statistics {

LuckFigures::LuckFigures(PressPick pick)
    : m_pick(std::move(pick)) {}

// Leaves m_pick, m_reader and m_lastAt alone: the pick still holds, and reading the log goes on
// from the presses before.
void LuckFigures::clear() {
    m_successes = {};
    m_totals = {};
    m_diceByTarget.clear();
    m_diceBySides.clear();
    m_faces.clear();
    m_successSpread = {};
    m_totalSpread = {};
    m_line.clear();
    m_unknownRerolls = 0;
    m_unread = 0;
    m_picked = 0;
}

void LuckFigures::count(const PressReading::Faces& faces) {
    std::vector<std::int64_t>& counts = m_faces[faces.sides];
    counts.resize(static_cast<std::size_t>(faces.sides), 0);
    const dice::DieResult sides = faces.sides;
    for (std::size_t i = 0; i < faces.dice.size(); ++i) {
        // With re-roll flags, only the flagged dice count; without them, every die does. The flags
        // are matched to the dice by position, so there must be one for each.
        if (faces.rerolled && !(*faces.rerolled)[i]) {
            continue;
        }
        // An open-ended die above its maximum began with the maximum.
        const dice::DieResult first = std::min(faces.dice[i], sides);
        // On a die of 6, a 9 was cut to 6 above and goes to index 5. Zero or less is no face, and
        // would index before the start.
        if (first >= 1) {
            ++counts[static_cast<std::size_t>(first - 1)];
        }
    }
}

void LuckFigures::add(const LoggedPress& press, std::span<const LoggedDice> dice) {
    // Compared before m_lastAt moves on, and before the pick is asked, so presses not picked also
    // count towards the pauses.
    if (m_pick.span == PressPick::Span::Evening && EndsEvening(m_lastAt, press.at)) {
        clear();
    }
    m_lastAt = press.at;
    const PressReading& reading = m_reader.read(press, dice);
    if (!m_pick.picks(press)) {
        return;
    }
    ++m_picked;
    m_unknownRerolls += reading.unknownReroll;
    m_unread += reading.unread;
    for (const PressReading::Successes& s : reading.successes) {
        const double p = dice::SuccessChance(s.term.target);
        const auto n = static_cast<double>(s.term.dice);
        // The same dice go into the full count and into since; if the two fell out of step, a
        // distribution brought up to date would differ from one worked out anew.
        m_diceByTarget[s.term.target] += s.term.dice;
        m_successSpread.since[s.term.target] += s.term.dice;
        m_successSpread.diceSince += s.term.dice;
        m_successes.rolled += s.rolled;
        // Mean and variance of a binomial: 6 dice with a chance of 0.5 add 3 expected and 1.5
        // variance.
        m_successes.expected += n * p;
        m_successes.variance += n * p * (1 - p);
    }
    if (!reading.successes.empty()) {
        ++m_successes.presses;
        // Holds the running sums up to this press, not its own share, and so comes after the loop.
        m_line.push_back({press.id, press.at,
                          static_cast<double>(m_successes.rolled) - m_successes.expected,
                          m_successes.variance});
    }
    for (const PressReading::Total& t : reading.totals) {
        const auto n = static_cast<double>(t.dice);
        const auto s = static_cast<double>(t.sides);
        m_diceBySides[t.sides] += t.dice;
        m_totalSpread.since[t.sides] += t.dice;
        m_totalSpread.diceSince += t.dice;
        m_totals.rolled += t.rolled;
        // A die of s sides averages (s + 1) / 2 with variance (s * s - 1) / 12: two dice of 6 add
        // 7 and about 5.83.
        m_totals.expected += n * (s + 1) / 2;
        m_totals.variance += n * (s * s - 1) / 12;
    }
    m_totals.presses += !reading.totals.empty();
    for (const PressReading::Faces& f : reading.faces) {
        count(f);
    }
}

namespace {

// Beyond this many dice added since, the kept distribution is worked out anew: the short
// convolutions would cost more than one of all the dice.
constexpr std::int64_t MostDiceSince = 4096;

// Convolving adds independent sums, so new dice can be joined to a kept distribution. At 4096 dice
// since the last call they still are; at 4097 whole() starts over from the full counts, which
// already include them.
template <typename Whole, typename Added>
dice::Spread upToDate(std::optional<dice::Spread>& kept, std::map<int, std::int64_t>& since,
                      std::int64_t& diceSince, Whole whole, Added added) {
    if (!kept || diceSince > MostDiceSince) {
        kept = whole();
    } else {
        for (const auto& [kind, dice] : since) {
            kept = dice::Convolve(*kept, added(kind, dice));
        }
    }
    // Emptied on both ways, or the next call would add the same dice twice.
    since.clear();
    diceSince = 0;
    return *kept;
}

} // namespace

dice::Spread LuckFigures::successSpread() const {
    return upToDate(
        m_successSpread.spread, m_successSpread.since, m_successSpread.diceSince,
        [this] {
            std::vector<dice::BinomialTerm> terms;
            for (const auto& [target, dice] : m_diceByTarget) {
                terms.push_back({dice, target});
            }
            return dice::SuccessesSpread(terms);
        },
        [](int target, std::int64_t dice) {
            return dice::BinomialSpread(dice,
                                        dice::SuccessChance(static_cast<dice::Number>(target)));
        });
}

dice::Spread LuckFigures::totalSpread() const {
    return upToDate(
        m_totalSpread.spread, m_totalSpread.since, m_totalSpread.diceSince,
        [this] {
            // Without any dice counted, this default Spread is itself the answer.
            dice::Spread sum;
            for (const auto& [sides, dice] : m_diceBySides) {
                sum = dice::Convolve(sum, dice::DiceSumSpread(dice, sides));
            }
            return sum;
        },
        [](int sides, std::int64_t dice) { return dice::DiceSumSpread(dice, sides); });
}

dice::Tails LuckFigures::successTails() const {
    return dice::TailsOf(successSpread(), m_successes.rolled);
}

std::pair<double, double> LuckFigures::successBand(double share) const {
    const dice::Spread spread = successSpread();
    // A share of 0.9 takes the quantiles at 0.05 and 0.95. Subtracting the expected successes puts
    // them on the scale of the line's points.
    return {static_cast<double>(dice::QuantileOf(spread, (1 - share) / 2)) - m_successes.expected,
            static_cast<double>(dice::QuantileOf(spread, (1 + share) / 2)) - m_successes.expected};
}

dice::Tails LuckFigures::totalTails() const {
    return dice::TailsOf(totalSpread(), m_totals.rolled);
}

std::vector<LuckFigures::Faces> LuckFigures::faces() const {
    std::vector<Faces> kinds;
    for (const auto& [sides, counts] : m_faces) {
        kinds.push_back({sides, counts, dice::FitOfFaces(counts), dice::Fairness::TooFewRolls});
    }
    // Known only once all kinds are gathered, hence the second pass and the provisional
    // TooFewRolls. The more kinds are tested, the likelier one looks uneven by chance alone.
    const int looks = static_cast<int>(kinds.size());
    for (Faces& f : kinds) {
        f.fairness = dice::FairnessOf(f.fit, looks);
    }
    return kinds;
}

} // namespace statistics
