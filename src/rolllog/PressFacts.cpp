/*
 * Turns presses' entries and results into JSON facts under fixed names, and reads some of them
 * back. Tests are known by keys from a single table that serves both directions, and a test's
 * entries are matched to names by position. A re-roll's outcome also carries a packed list of the
 * dice rolled again, which one function writes and another checks and unpacks. The functions share
 * no changing state and can be called in any order, but the names and keys end up in stored logs,
 * so changing one cuts off the rows already written.
 */
#include "PressFacts.h"

#include <array>

namespace pressfacts {

namespace {

// Each test's entries by name, in the engine's order.
std::vector<const char*> entryNames(dice::TestKind test) {
    // The position in the list is the index into TestEntries::values, for writing in testEntries
    // and for reading in testEntriesOf. Reordering names here would swap the meaning of stored
    // numbers, such as a contest's attribute2 and target1.
    switch (test) {
    case dice::TestKind::Opposed:
        return {"attribute1", "attribute2"};
    case dice::TestKind::Contest:
        return {"attribute1", "attribute2", "target1", "target2"};
    case dice::TestKind::Success:
        return {"dice", "target"};
    case dice::TestKind::Open:
    case dice::TestKind::Initiative:
        break;
    }
    return {"dice"};
}

// Read in both directions, by testKey and testOfKey, so each kind and each key may stand here only
// once.
constexpr std::array<std::pair<dice::TestKind, const char*>, 5> TestKeys{{
    {dice::TestKind::Opposed, presskeys::Opposed},
    {dice::TestKind::Contest, presskeys::Contest},
    {dice::TestKind::Open, presskeys::Open},
    {dice::TestKind::Success, presskeys::Success},
    {dice::TestKind::Initiative, presskeys::Initiative},
}};

} // namespace

QString testKey(dice::TestKind test) {
    for (const auto& [kind, key] : TestKeys) {
        if (kind == test) {
            return QLatin1StringView(key);
        }
    }
    return {};
}

// An empty or unknown key gives nothing, which callers use to tell that a press is not one of
// these tests.
std::optional<dice::TestKind> testOfKey(const QString& key) {
    for (const auto& [kind, name] : TestKeys) {
        if (key == QLatin1StringView(name)) {
            return kind;
        }
    }
    return std::nullopt;
}

QJsonObject basicEntries(dice::Number count, dice::Number target) {
    return {{QStringLiteral("dice"), count}, {QStringLiteral("target"), target}};
}

QJsonObject successOutcome(std::int64_t successes) {
    return {{QStringLiteral("successes"), static_cast<double>(successes)}};
}

QJsonObject rerollOutcome(std::int64_t successes, std::int64_t before,
                          const QByteArray& rolledAgain) {
    // Starts from the plain outcome, so that "successes" is found under the same name in a first
    // roll and in a re-roll. The migration of older logs looks for "successesBefore" to recognise
    // a re-roll, so that name must stay.
    QJsonObject facts = successOutcome(successes);
    facts.insert(QStringLiteral("successesBefore"), static_cast<double>(before));
    facts.insert(QStringLiteral("rolledAgain"), QString::fromLatin1(rolledAgain.toBase64()));
    return facts;
}

QByteArray rolledAgainMask(std::span<const dice::DieResult> dice, dice::Number target) {
    // Rounded up to whole bytes: nine dice take (9 + 7) / 8 = 2. With target 4 and dice 1, 5, 2,
    // 6, 6, 6, 6, 6, 3, the bits 0, 2 and 8 are set, which makes the bytes 5 and 1.
    QByteArray mask((static_cast<qsizetype>(dice.size()) + 7) / 8, '\0');
    for (std::size_t i = 0; i < dice.size(); ++i) {
        if (dice[i] < target) {
            mask[qsizetype(i / 8)] = char(mask[qsizetype(i / 8)] | (1 << (i % 8)));
        }
    }
    // Had the ninth die been a 6, the second byte would be zero and dropped, leaving only the 5.
    // When no die is below the target the mask is empty.
    while (!mask.isEmpty() && mask.back() == '\0') {
        mask.chop(1);
    }
    return mask;
}

// Undoes rolledAgainMask: the bytes 5 and 1 give the positions 0, 2 and 8, in rising order. An
// empty mask gives an empty list, which differs from nothing: the re-roll is known, but no die was
// rolled again.
std::optional<std::vector<std::size_t>> rolledAgainIn(const QJsonObject& outcome,
                                                      std::size_t diceCount) {
    const QJsonValue value = outcome.value(QLatin1StringView("rolledAgain"));
    if (!value.isString()) {
        return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& mask = *decoded;
    // Only too long a mask is refused. A shorter one is normal, since its trailing zero bytes were
    // dropped.
    if (!decoded || std::size_t(mask.size()) > (diceCount + 7) / 8) {
        return std::nullopt;
    }
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < std::size_t(mask.size()) * 8; ++i) {
        // Made unsigned first, since a plain char with its top bit set may be negative.
        if ((static_cast<unsigned char>(mask[qsizetype(i / 8)]) >> (i % 8)) & 1) {
            // The last byte can hold bits beyond the dice: with nine dice, bit 9 still fits in two
            // bytes. Such a bit makes the whole mask invalid, so that no caller gets a position
            // outside its list.
            if (i >= diceCount) {
                return std::nullopt;
            }
            positions.push_back(i);
        }
    }
    return positions;
}

// Takes the index of a kind in dice::NormalSides, not its number of sides.
QString normalLabel(std::size_t kind) {
    return QStringLiteral("d%1").arg(dice::NormalSides[kind]);
}

QJsonObject normalEntries(const dice::NormalEntries& entries, bool rerollMaximum) {
    QJsonObject facts;
    // A kind that was not rolled is left out, not written as 0, so a reader must look whether its
    // name is there.
    for (std::size_t kind = 0; kind < dice::NormalKindCount; ++kind) {
        if (entries[kind]) {
            facts.insert(normalLabel(kind), *entries[kind]);
        }
    }
    facts.insert(QStringLiteral("rerollMaximum"), rerollMaximum);
    return facts;
}

QJsonObject normalOutcome(const dice::NormalTally& tally) {
    QJsonObject facts{{QStringLiteral("total"), static_cast<double>(tally.total)},
                      {QStringLiteral("highest"), static_cast<double>(tally.highest)}};
    for (std::size_t kind = 0; kind < dice::NormalKindCount; ++kind) {
        if (const auto& rolled = tally.kinds[kind]) {
            facts.insert(normalLabel(kind) + QStringLiteral(".total"),
                         static_cast<double>(rolled->total));
            facts.insert(normalLabel(kind) + QStringLiteral(".highest"),
                         static_cast<double>(rolled->highest));
        }
    }
    return facts;
}

QJsonObject testEntries(const dice::TestEntries& entries) {
    QJsonObject facts;
    const auto names = entryNames(entries.test);
    for (std::size_t i = 0; i < names.size(); ++i) {
        facts.insert(QLatin1StringView(names[i]), entries.values[i]);
    }
    return facts;
}

// Every entry the test names must be there as a number within range; one missing or out of range
// gives nothing at all. Other names among the entries are ignored.
std::optional<dice::TestEntries> testEntriesOf(const QString& test, const QJsonObject& entries) {
    const auto kind = testOfKey(test);
    if (!kind) {
        return std::nullopt;
    }
    dice::TestEntries read{.test = *kind};
    const auto names = entryNames(*kind);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QJsonValue value = entries.value(QLatin1StringView(names[i]));
        if (!value.isDouble() || value.toDouble() < -32768 || value.toDouble() > 32767) {
            return std::nullopt;
        }
        read.values[i] = static_cast<dice::Number>(value.toInt());
    }
    return read;
}

QJsonObject testOutcome(dice::TestKind test, const dice::TestFindings& found) {
    switch (test) {
    case dice::TestKind::Opposed:
    case dice::TestKind::Contest: {
        // 0 stands for no winner, when the findings name neither character.
        const int winner = found.winner == dice::Winner::Character1   ? 1
                           : found.winner == dice::Winner::Character2 ? 2
                                                                      : 0;
        return {{QStringLiteral("winner"), winner},
                {QStringLiteral("successes"), static_cast<double>(found.successes)},
                {QStringLiteral("difference"), static_cast<double>(found.difference)}};
    }
    case dice::TestKind::Open:
        return {{QStringLiteral("highest"), static_cast<double>(found.highest)}};
    case dice::TestKind::Success:
        return successOutcome(found.successes);
    // Initiative leaves the switch to return the total of its dice, unlike the open test, which
    // keeps only the highest.
    case dice::TestKind::Initiative:
        break;
    }
    return {{QStringLiteral("total"), static_cast<double>(found.total)}};
}

QString characterLabel(int character) {
    return QStringLiteral("character%1").arg(character);
}

bool rollsInitiative(const QString& window, const QString& test, const QJsonObject& entries) {
    if (test != QLatin1StringView(presskeys::Initiative)) {
        return false;
    }
    // In a character's window an entry called "test" shows that the key is a name the player gave,
    // so the answer is false there. In any other window the key alone decides.
    return window != QLatin1StringView(presskeys::Character) ||
           !entries.contains(QStringLiteral("test"));
}

} // namespace pressfacts
