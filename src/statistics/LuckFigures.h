#pragma once

#include "FaceFit.h"
#include "PressPick.h"
#include "PressReading.h"
#include "Sums.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace statistics {

// The figures of the picked presses, fed the log's presses oldest first, each updating them by
// the work of its own dice: the dice counted by target and by kind, the successes and totals
// rolled, each face's count. The exact chances are worked out when asked for, from those counts
// alone (a convolution of a binomial per target, of a sum per kind of die).
class LuckFigures {
public:
    explicit LuckFigures(PressPick pick = {});

    // Every press of the log, picked or not, in the log's order: an evening is known by the
    // pauses between all of them, and a re-roll by the press it re-rolled.
    void add(const LoggedPress& press, std::span<const LoggedDice> dice);

    // Successes, or totals: what was rolled against what was expected.
    struct Luck {
        std::int64_t presses = 0;
        std::int64_t rolled = 0;
        double expected = 0;
        double variance = 0;
    };
    const Luck& successes() const { return m_successes; }
    const Luck& totals() const { return m_totals; }
    // The exact distribution of the picked presses' successes, or totals, and the chances of
    // rolling at most and at least what was rolled. Once worked out, a distribution is kept and
    // brought up to date by the few dice added since: a short convolution per target or kind,
    // where working it out anew takes one of all the dice.
    dice::Spread successSpread() const;
    dice::Spread totalSpread() const;
    dice::Tails successTails() const;
    // The successes, less those expected, that a share of evenings with these dice stay
    // between, from the exact distribution: the band of the line of luck where it ends.
    std::pair<double, double> successBand(double share) const;
    dice::Tails totalTails() const;

    // The successes after each picked press that counted any: for a line of luck.
    struct Point {
        qint64 id = 0;
        QDateTime at;
        double rolledLessExpected = 0;
        double variance = 0;
    };
    const std::vector<Point>& line() const { return m_line; }

    // Each kind of die rolled, fewest sides first, with the count of each face and its test
    // against equal chances, judged as one of as many looks as there are kinds.
    struct Faces {
        int sides = 0;
        std::vector<std::int64_t> counts;
        dice::FaceFit fit;
        dice::Fairness fairness = dice::Fairness::TooFewRolls;
    };
    std::vector<Faces> faces() const;

    // Picked presses left out: re-rolls whose first roll is not known, and presses with no facts
    // chance decided.
    std::int64_t unknownRerolls() const { return m_unknownRerolls; }
    std::int64_t unread() const { return m_unread; }
    std::int64_t picked() const { return m_picked; }

private:
    void clear();
    void count(const PressReading::Faces& faces);

    PressPick m_pick;
    PressReader m_reader;
    QDateTime m_lastAt;
    Luck m_successes;
    Luck m_totals;
    std::map<dice::Number, std::int64_t> m_diceByTarget;
    std::map<int, std::int64_t> m_diceBySides;
    std::map<int, std::vector<std::int64_t>> m_faces;
    // The distributions last worked out, and the dice added since, by target and by kind.
    struct Kept {
        std::optional<dice::Spread> spread;
        std::map<int, std::int64_t> since;
        std::int64_t diceSince = 0;
    };
    mutable Kept m_successSpread;
    mutable Kept m_totalSpread;
    std::vector<Point> m_line;
    std::int64_t m_unknownRerolls = 0;
    std::int64_t m_unread = 0;
    std::int64_t m_picked = 0;
};

} // namespace statistics
