#pragma once

#include "NormalRoll.h"
#include "PressRecord.h"
#include "TestRoll.h"

#include <QJsonObject>

// The facts of each window's press, under the names the log keeps them by: the windows make
// their records with these, and an old log's rows are read back into the same shape.
namespace pressfacts {

QString testKey(dice::TestKind test);
std::optional<dice::TestKind> testOfKey(const QString& key);

QJsonObject basicEntries(dice::Number count, dice::Number target);
QJsonObject successOutcome(std::int64_t successes);
// A re-roll's successes, with those it started from ("successesBefore"), so that what it
// gained can be told without the press before it, and which of its dice were rolled again
// ("rolledAgain", rolledAgainMask's bits in base64), so that its press's dice can be told
// from its own even when that press is not in the log.
QJsonObject rerollOutcome(std::int64_t successes, std::int64_t before,
                          const QByteArray& rolledAgain = {});
// Bit i (the low bit of byte i / 8 first) set where die i is below target, as a re-roll of
// failures rolls it again; no trailing zero bytes: 32767 dice take at most 4 KiB.
QByteArray rolledAgainMask(std::span<const dice::DieResult> dice, dice::Number target);
// The positions of the dice a re-roll's outcome says were rolled again; nothing when it says
// none that count dice (not a re-roll's outcome, or a mask past diceCount).
std::optional<std::vector<std::size_t>> rolledAgainIn(const QJsonObject& outcome,
                                                      std::size_t diceCount);

// The counts of the kinds that were rolled, "d6": 3, and whether maximums were rolled again.
QJsonObject normalEntries(const dice::NormalEntries& entries, bool rerollMaximum);
// The overall total and highest, and each rolled kind's as "d6.total" and "d6.highest".
QJsonObject normalOutcome(const dice::NormalTally& tally);
QString normalLabel(std::size_t kind);

QJsonObject testEntries(const dice::TestEntries& entries);
// The entries back from their facts; nothing when they are not a whole test's.
std::optional<dice::TestEntries> testEntriesOf(const QString& test, const QJsonObject& entries);
QJsonObject testOutcome(dice::TestKind test, const dice::TestFindings& found);

// Whether a press rolled initiative. A character's named test is a test whatever the player
// called it: older logs kept its name where the kind now stands, with the name among the
// entries as well, which initiative never has.
bool rollsInitiative(const QString& window, const QString& test, const QJsonObject& entries);

// The names of a two-sided test's dice lists.
QString characterLabel(int character);

} // namespace pressfacts
