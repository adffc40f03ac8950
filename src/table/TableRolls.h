#pragma once

#include "InitiativeOrder.h"
#include "PressChain.h"
#include "RoomEntry.h"

#include <QList>

#include <deque>
#include <vector>

// What the room's reader has read, as the table shows it: the newest Kept entries, each press
// with what its player's chain shows, and the initiative order from each player's latest
// initiative. However much a room sends, memory holds Kept entries.
class TableRolls {
public:
    static constexpr std::size_t Kept = 1000;

    struct Roll {
        RoomEntry entry;
        std::vector<ChainFinding> findings;
    };

    // Entries as the reader gives them, oldest first.
    void add(const QList<RoomEntry>& entries);
    // Oldest first.
    const std::deque<Roll>& rolls() const { return m_rolls; }
    InitiativeOrder& initiative() { return m_initiative; }
    const InitiativeOrder& initiative() const { return m_initiative; }

private:
    void takeInitiative(const RoomEntry& entry);

    std::deque<Roll> m_rolls;
    ChainChecker m_checker;
    InitiativeOrder m_initiative;
};
