/*
 * Holds the initiative entries unsorted and works out order, scores and ties afresh each time
 * order is called. Rolled entries are replaced by player and hand-made ones by name, so neither
 * kind displaces the other. The pass is the only other state: nextPass raises it while someone
 * would still score, and newTurn sets it back to 1.
 */
#include "InitiativeOrder.h"

#include <algorithm>

namespace {

// Before: the higher total, then the higher Reaction, then the name.
bool actsBefore(const InitiativeOrder::Entry& a, const InitiativeOrder::Entry& b) {
    if (a.total != b.total) {
        return a.total > b.total;
    }
    // std::optional orders an empty value below any held one, so a missing Reaction needs no case
    // of its own.
    if (a.reaction != b.reaction) {
        return a.reaction > b.reaction;
    }
    return QString::localeAwareCompare(a.name, b.name) < 0;
}

// The score of dice::InitiativePasses in a pass, worked out rather than listed: a total read
// from the room may be as large as JSON holds.
std::int64_t scoreIn(std::int64_t total, int pass) {
    // A total of 23 scores 23, 13 and 3 in the first three passes, then 0.
    const std::int64_t score = total - 10 * std::int64_t(pass - 1);
    return score > 0 ? score : 0;
}

} // namespace

void InitiativeOrder::setRolled(const QString& player, const QString& name, std::int64_t total,
                                std::optional<int> reaction) {
    std::erase_if(m_entries, [&](const Entry& e) { return !e.handMade && e.player == player; });
    Entry entry;
    entry.name = name;
    entry.total = total;
    entry.reaction = reaction;
    entry.player = player;
    m_entries.push_back(entry);
}

void InitiativeOrder::addHandMade(const QString& name, std::int64_t total,
                                  std::optional<int> reaction) {
    removeHandMade(name);
    Entry entry;
    entry.name = name;
    entry.total = total;
    entry.reaction = reaction;
    entry.handMade = true;
    m_entries.push_back(entry);
}

void InitiativeOrder::removeHandMade(const QString& name) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.handMade && e.name == name; });
}

std::vector<InitiativeOrder::Entry> InitiativeOrder::order() const {
    std::vector<Entry> sorted = m_entries;
    std::sort(sorted.begin(), sorted.end(), actsBefore);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        Entry& e = sorted[i];
        e.score = scoreIn(e.total, m_pass);
        e.acts = e.score > 0;
        // The name is left out, since it only settles the listing. Of three equal entries the
        // second and third are marked, the first is not.
        e.tiedWithPrevious =
            i > 0 && sorted[i - 1].total == e.total && sorted[i - 1].reaction == e.reaction;
    }
    return sorted;
}

bool InitiativeOrder::nextPass() {
    const bool anyone = std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const Entry& e) {
        // Looks a pass ahead before moving: in pass 2 with 20 as the highest total, pass 3 would
        // score 0, so the pass stays at 2.
        return scoreIn(e.total, m_pass + 1) > 0;
    });
    if (anyone) {
        ++m_pass;
    }
    return anyone;
}

void InitiativeOrder::newTurn() {
    m_pass = 1;
    std::erase_if(m_entries, [](const Entry& e) { return !e.handMade; });
}
