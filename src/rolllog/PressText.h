#pragma once

#include "PressRecord.h"

#include <QCoreApplication>

#include <vector>

// A logged press's facts in the words and language of the moment, with each count's plural:
// what the Roll Log shows, copies and exports as text.
class PressText {
    Q_DECLARE_TR_FUNCTIONS(PressText)

public:
    static QString window(const QString& window);
    static QString test(const QString& test);
    // The window, and the test where there is one.
    static QString windowAndTest(const LoggedPress& press);
    static QString entries(const LoggedPress& press);
    // The result, marked as a re-roll or as every die a 1 where it was one.
    static QString result(const LoggedPress& press);
    // A character's target with its sum, as the Character window shows it: "4 + 2 − 2 = 4".
    static QString characterTarget(const QJsonObject& entries);
    // A character test's target with the modifiers on it, as the Character window shows it and
    // the log words it: "4 + 2 − 2 = 4", "4 − 6, never below 2: 2"; the sum alone: "4 + 2 − 2".
    static QString targetWithSum(int base, const std::vector<int>& modifiers);
    static QString modifierSum(int base, const std::vector<int>& modifiers);
    // A dice list's heading: "d6", "Character 1", or "Dice" for a window's one list.
    static QString diceLabel(const QString& label);
    // The time to the second, in the local time zone and the locale's short date.
    static QString time(const QDateTime& at);

private:
    static QString outcome(const LoggedPress& press);
};
