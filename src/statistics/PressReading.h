#pragma once

#include "PressRecord.h"
#include "Sums.h"

#include <deque>
#include <span>
#include <vector>

namespace statistics {

// What chance decided in one press, read from its facts and dice.
struct PressReading {
    // Dice against a target and the successes they rolled: a success test's, each side of a
    // two-sided test's, a re-roll's dice that were rolled again.
    struct Successes {
        dice::BinomialTerm term;
        std::int64_t rolled = 0;
    };
    // Plain dice whose total counts: initiative's, and a Normal press's that rolled no maximum
    // again (an open-ended total has no known distribution here).
    struct Total {
        int sides = 0;
        std::int64_t dice = 0;
        std::int64_t rolled = 0;
    };
    // Dice whose faces are counted: an open-ended die by its first roll; of a re-roll, the dice
    // rolled again alone (rerolled[i] for dice[i]), since the others were counted before.
    struct Faces {
        int sides = 0;
        std::span<const dice::DieResult> dice;
        const std::vector<bool>* rerolled = nullptr;
    };
    std::vector<Successes> successes;
    std::vector<Total> totals;
    std::vector<Faces> faces;
    // A re-roll whose first roll is not known: which of its dice were rolled again cannot be
    // told, so nothing of it is counted.
    bool unknownReroll = false;
    // A press whose facts are not ones chance decides on (an old log's words, an empty press).
    bool unread = false;
};

// Reads presses in the log's order. It remembers the last few presses that can be re-rolled,
// with their dice, so that a re-roll counts the dice it rolled again and no others: a re-roll
// follows its press within a few presses.
class PressReader {
public:
    static constexpr std::size_t Remembered = 16;

    // The reading refers to dice, which must outlive it, and to the reader's own memory, valid
    // until the next read.
    const PressReading& read(const LoggedPress& press, std::span<const LoggedDice> dice);

private:
    struct Rerollable {
        qint64 id = 0;
        dice::Number target = 0;
        dice::Results dice;
    };
    void readTargetTest(const LoggedPress& press, std::span<const dice::DieResult> rolled,
                        dice::Number target);
    void remember(qint64 id, dice::Number target, std::span<const dice::DieResult> rolled);

    PressReading m_reading;
    std::deque<Rerollable> m_rerollable;
    std::vector<bool> m_rerolled;
};

} // namespace statistics
