#pragma once

#include "Dice.h"

#include <QString>

#include <span>
#include <vector>

// One list of a press's dice: the Normal window's d6, the Special window's character 1.
struct DiceGroup {
    QString label;
    std::span<const dice::DieResult> dice;
};

// What a press rolled, as its window read and showed it. The dice are the windows' own lists,
// valid while the press is being recorded.
struct PressRecord {
    QString window;
    // The Special window's test; empty elsewhere.
    QString test;
    QString entries;
    QString result;
    bool everyOneAOne = false;
    // A re-roll of the press recorded just before.
    bool reroll = false;
    std::vector<DiceGroup> dice;
};

// A press as the log gives it back.
struct LoggedDice {
    QString label;
    dice::Results dice;
};
