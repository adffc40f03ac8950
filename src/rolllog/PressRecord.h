#pragma once

#include "Dice.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <span>
#include <vector>

// Every fact the log keeps is language-independent: windows, tests and dice lists by stable
// names, entries and outcomes as numbers. PressText words them in the language of the moment.
namespace presskeys {
// Windows.
inline constexpr auto Basic = "basic";
inline constexpr auto Normal = "normal";
inline constexpr auto Special = "special";
// A character's named test or initiative, rolled in the Character window.
inline constexpr auto Character = "character";
// A character's named test: its name is an entry ("test"), never the kind of the press.
inline constexpr auto NamedTest = "named";
// The Special window's tests.
inline constexpr auto Opposed = "opposed";
inline constexpr auto Contest = "contest";
inline constexpr auto Open = "open";
inline constexpr auto Success = "success";
inline constexpr auto Initiative = "initiative";
} // namespace presskeys

// One list of a press's dice, by its stable name: "" for a window's one list, "d6" for the
// Normal window's, "character1" and "character2" for a two-sided test's.
struct DiceGroup {
    QString label;
    std::span<const dice::DieResult> dice;
};

// What a press rolled, as facts. entries holds each entry read by name ("dice": 4,
// "target": 5, "d20": 2, "rerollMaximum": true); outcome what it found ("successes": 3;
// "winner": 1, 2 or 0 for a tie, "difference"; "highest", "total", "d6.total"). The dice are
// the windows' own lists, valid while the press is being recorded.
struct PressRecord {
    QString window;
    // The Special window's test; empty elsewhere.
    QString test;
    QJsonObject entries;
    QJsonObject outcome;
    bool everyOneAOne = false;
    // A re-roll of the last press of its window's test (the log names it in rerollOf where it
    // kept it); its outcome says which dice were rolled again (pressfacts::rolledAgain).
    bool reroll = false;
    std::vector<DiceGroup> dice;
};

// A press as the log gives it back, without its dice.
struct LoggedPress {
    qint64 id = 0;
    QDateTime at;
    QString window;
    QString test;
    QJsonObject entries;
    QJsonObject outcome;
    bool everyOneAOne = false;
    // The press it re-rolled, where the log kept it. A re-roll always says it is one (reroll),
    // with no rerollOf when its press is not in the log.
    std::optional<qint64> rerollOf;
    // An old log's entries and result as they were shown, where they could not be read back
    // as facts; empty otherwise.
    QString shownEntries;
    QString shownResult;
    // Its posts to the table's destinations: delivered, and still waiting.
    int postsDelivered = 0;
    int postsWaiting = 0;
    bool reroll = false;
};

// One list of a logged press's dice.
struct LoggedDice {
    QString label;
    dice::Results dice;
};
