/*
 * Keeps a bounded list of what was read from the room, storing each press with the findings its
 * chain gave on arrival, and passes the initiative rolls among them on to the order.
 */
#include "TableRolls.h"

#include "PressFacts.h"

#include <cmath>

void TableRolls::add(const QList<RoomEntry>& entries) {
    for (const RoomEntry& entry : entries) {
        Roll roll{entry, {}};
        if (entry.kind == RoomEntry::Kind::Press) {
            const TablePress& p = entry.press;
            roll.findings = m_checker.add({entry.sender, p.id, p.rerollOf, p.chain, p.facts});
            takeInitiative(entry);
        }
        m_rolls.push_back(std::move(roll));
        // Dropping the oldest roll takes nothing back from m_checker or m_initiative, which were
        // given its press when it arrived.
        if (m_rolls.size() > Kept) {
            m_rolls.pop_front();
        }
    }
}

void TableRolls::takeInitiative(const RoomEntry& entry) {
    const TablePress& p = entry.press;
    if (!pressfacts::rollsInitiative(p.window, p.test, p.entries)) {
        return;
    }
    const QJsonValue total = p.outcome.value(QStringLiteral("total"));
    if (!total.isDouble() || total.toDouble() != std::floor(total.toDouble())) {
        return;
    }
    std::optional<int> reaction;
    const QJsonValue r = p.entries.value(QStringLiteral("reaction"));
    // A reaction that is missing, fractional (7.5) or a million or more in size is passed on as
    // unset, and the initiative still counts; the bound keeps the conversion to int in range.
    if (r.isDouble() && r.toDouble() == std::floor(r.toDouble()) && std::abs(r.toDouble()) < 1e6) {
        reaction = int(r.toDouble());
    }
    const QString character = p.entries.value(QStringLiteral("character")).toString();
    m_initiative.setRolled(entry.sender, character.isEmpty() ? entry.sender : character,
                           std::int64_t(total.toDouble()), reaction);
}
