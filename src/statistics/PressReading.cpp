/*
 * Turns one logged press into the numbers chance decided: successes against a target, plain
 * totals, and the faces to count. read empties and refills a single reading, then takes one branch
 * by window and test; target tests go on to readTargetTest, which compares a re-roll with the
 * remembered first roll and then remembers the new dice. That memory fills only as presses are
 * read, so they have to come in the log's order. The faces hold spans and a pointer to m_rerolled,
 * not copies, so the next read makes them stale.
 */
#include "PressReading.h"

#include "NormalRoll.h"
#include "PressFacts.h"

#include <algorithm>
#include <array>

namespace statistics {

namespace {

// The result points into groups, so it lives only as long as the caller's dice. The first group
// with the label wins, and null means that none has it.
const dice::Results* groupOf(std::span<const LoggedDice> groups, QLatin1StringView label) {
    for (const LoggedDice& g : groups) {
        if (g.label == label) {
            return &g.dice;
        }
    }
    return nullptr;
}

std::optional<dice::Number> numberOf(const QJsonObject& facts, const char* name) {
    const QJsonValue value = facts.value(QLatin1StringView(name));
    // The range is checked before the narrowing cast, so a number too large is refused instead of
    // wrapping into a believable target. A missing fact or one stored as text is refused here too.
    if (!value.isDouble() || value.toDouble() < -32768 || value.toDouble() > 32767) {
        return std::nullopt;
    }
    return static_cast<dice::Number>(value.toInt());
}

std::int64_t successesOf(std::span<const dice::DieResult> rolled, dice::Number target) {
    // A die equal to the target is a success: 2, 4 and 5 against 4 give two.
    return std::count_if(rolled.begin(), rolled.end(),
                         [target](dice::DieResult d) { return d >= target; });
}

std::int64_t totalOf(std::span<const dice::DieResult> rolled) {
    std::int64_t total = 0;
    for (const dice::DieResult d : rolled) {
        total += d;
    }
    return total;
}

} // namespace

void PressReader::remember(qint64 id, dice::Number target,
                           std::span<const dice::DieResult> rolled) {
    // At capacity the oldest entry is moved out to be refilled, so storage its dice hold can serve
    // the new roll. The moved-from front still sits in the deque and has to be popped before the
    // new entry goes in, which keeps the size at Remembered.
    Rerollable kept =
        m_rerollable.size() == Remembered ? std::move(m_rerollable.front()) : Rerollable{};
    if (m_rerollable.size() == Remembered) {
        m_rerollable.pop_front();
    }
    kept.id = id;
    kept.target = target;
    kept.dice.assign(rolled.begin(), rolled.end());
    m_rerollable.push_back(std::move(kept));
}

void PressReader::readTargetTest(const LoggedPress& press, std::span<const dice::DieResult> rolled,
                                 dice::Number target) {
    // Ends up at end() when the press names no other, and also when the named one has dropped out
    // of the last sixteen; both are told apart below by the press's own fields.
    const auto first =
        press.rerollOf ? std::find_if(m_rerollable.begin(), m_rerollable.end(),
                                      [&](const Rerollable& r) { return r.id == *press.rerollOf; })
                       : m_rerollable.end();
    // A re-roll whose press is not in the log names none, and is still no fresh press.
    if (!press.rerollOf && !press.reroll) {
        m_reading.successes.push_back(
            {{static_cast<std::int64_t>(rolled.size()), target}, successesOf(rolled, target)});
        m_reading.faces.push_back({dice::SixSides, rolled, nullptr});
    } else if (first != m_rerollable.end() && first->dice.size() == rolled.size()) {
        // The dice below the target were rolled again, in their places.
        m_rerolled.assign(rolled.size(), false);
        // Only the dice rolled again are counted. If the first roll was 2, 5, 3 against 4 and the
        // press now holds 6, 5, 1, the first and third dice were below 4, so the term has two dice
        // and one success; the kept 5 adds nothing.
        PressReading::Successes again{{0, target}, 0};
        for (std::size_t i = 0; i < rolled.size(); ++i) {
            // The first roll's own target decides which dice were rolled again, while their new
            // successes are judged by the target of this press.
            if (first->dice[i] < first->target) {
                m_rerolled[i] = true;
                ++again.term.dice;
                again.rolled += rolled[i] >= target;
            }
        }
        m_reading.successes.push_back(again);
        m_reading.faces.push_back({dice::SixSides, rolled, &m_rerolled});
    } else {
        // Returning here skips remember, so a later re-roll that names this press will not find it
        // and is reported as unknown as well.
        m_reading.unknownReroll = true;
        return;
    }
    // A re-roll is kept under its own id with all its dice, so that a re-roll of it can be
    // compared in turn.
    remember(press.id, target, rolled);
}

const PressReading& PressReader::read(const LoggedPress& press,
                                      std::span<const LoggedDice> groups) {
    // The same object is returned from each call, so every field has to be reset here, or a press
    // would carry over findings from the one before.
    m_reading.successes.clear();
    m_reading.totals.clear();
    m_reading.faces.clear();
    m_reading.unknownReroll = false;
    m_reading.unread = false;
    // May be null; each branch that uses it checks first and marks the press unread.
    const auto one = groupOf(groups, QLatin1StringView(""));
    const QString& window = press.window;
    const auto test = pressfacts::testOfKey(press.test);
    const bool namedTest = window == QLatin1StringView(presskeys::Character) &&
                           press.test == QLatin1StringView(presskeys::NamedTest);
    const bool successTest =
        window == QLatin1StringView(presskeys::Basic) || namedTest ||
        (window == QLatin1StringView(presskeys::Special) && test == dice::TestKind::Success);
    if (successTest) {
        const auto target = numberOf(press.entries, "target");
        if (!one || !target) {
            m_reading.unread = true;
            return m_reading;
        }
        readTargetTest(press, *one, *target);
        return m_reading;
    }
    if (press.rerollOf || press.reroll) {
        // Only a target test is re-rolled; anything else that says it is cannot be read.
        m_reading.unknownReroll = true;
        return m_reading;
    }
    if (pressfacts::rollsInitiative(window, press.test, press.entries)) {
        if (!one) {
            m_reading.unread = true;
            return m_reading;
        }
        m_reading.totals.push_back(
            {dice::SixSides, static_cast<std::int64_t>(one->size()), totalOf(*one)});
        m_reading.faces.push_back({dice::SixSides, *one, nullptr});
        return m_reading;
    }
    if (window == QLatin1StringView(presskeys::Special) &&
        (test == dice::TestKind::Opposed || test == dice::TestKind::Contest)) {
        const bool opposed = test == dice::TestKind::Opposed;
        // Each side's dice against the other's attribute (opposed) or its own target (contest).
        const auto target1 = numberOf(press.entries, opposed ? "attribute2" : "target1");
        // With attribute1 at 5 and attribute2 at 3, an opposed test counts character1's dice
        // against 3 and character2's against 5.
        const auto target2 = numberOf(press.entries, opposed ? "attribute1" : "target2");
        const auto* side1 = groupOf(groups, QLatin1StringView("character1"));
        const auto* side2 = groupOf(groups, QLatin1StringView("character2"));
        if (!target1 || !target2 || !side1 || !side2) {
            m_reading.unread = true;
            return m_reading;
        }
        // Reached only once both targets and both groups are found, so a two-sided test gives two
        // entries or none.
        for (const auto& [side, target] :
             {std::pair{side1, *target1}, std::pair{side2, *target2}}) {
            m_reading.successes.push_back(
                {{static_cast<std::int64_t>(side->size()), target}, successesOf(*side, target)});
            m_reading.faces.push_back({dice::SixSides, *side, nullptr});
        }
        return m_reading;
    }
    if (window == QLatin1StringView(presskeys::Special) && test == dice::TestKind::Open) {
        if (!one) {
            m_reading.unread = true;
            return m_reading;
        }
        // An open test adds faces alone, with neither successes nor a total.
        m_reading.faces.push_back({dice::SixSides, *one, nullptr});
        return m_reading;
    }
    if (window == QLatin1StringView(presskeys::Normal)) {
        const bool open = press.entries.value(QStringLiteral("rerollMaximum")).toBool();
        // Built on the first Normal press and kept for later ones. A label's index is also its
        // index in dice::NormalSides, so the two have to stay in the same order.
        static const std::array<QString, dice::NormalKindCount> labels = [] {
            std::array<QString, dice::NormalKindCount> named;
            for (std::size_t kind = 0; kind < named.size(); ++kind) {
                named[kind] = pressfacts::normalLabel(kind);
            }
            return named;
        }();
        for (const LoggedDice& g : groups) {
            for (std::size_t kind = 0; kind < labels.size(); ++kind) {
                const int sides = dice::NormalSides[kind];
                if (g.label == labels[kind]) {
                    if (!open) {
                        m_reading.totals.push_back(
                            {sides, static_cast<std::int64_t>(g.dice.size()), totalOf(g.dice)});
                    }
                    m_reading.faces.push_back({sides, g.dice, nullptr});
                }
            }
        }
        // Totals stay empty for an open-ended press, so it is the faces that tell whether any
        // group matched a label.
        m_reading.unread = m_reading.faces.empty();
        return m_reading;
    }
    m_reading.unread = true;
    return m_reading;
}

} // namespace statistics
