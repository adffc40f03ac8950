#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The game master's initiative order: the latest initiative of each player read from the room,
// and the entries the game master adds by hand for the others.
//
// The order, as the game's rules have it: the higher total acts first; at a tie, the higher
// Reaction (an entry that carries none counts as below any that does); a tie on both acts at
// the same time, and is listed by name so that every program shows the same order. A total
// acts in a pass while it is above 0, 10 less each pass (dice::InitiativePasses).
class InitiativeOrder {
public:
    struct Entry {
        QString name;
        std::int64_t total = 0;
        std::optional<int> reaction;
        // Added by the game master, not read from a player's post.
        bool handMade = false;
        // The player whose post it is: a newer one takes its place.
        QString player;
        // Whether the entry acts in the order's current pass, and at what score.
        bool acts = false;
        std::int64_t score = 0;
        // Acts at the same time as the entry before it.
        bool tiedWithPrevious = false;
    };

    // The player's latest initiative, in place of the one before.
    void setRolled(const QString& player, const QString& name, std::int64_t total,
                   std::optional<int> reaction);
    void addHandMade(const QString& name, std::int64_t total, std::optional<int> reaction);
    void removeHandMade(const QString& name);

    // Everyone in order, each told whether they act in the current pass and at what score.
    std::vector<Entry> order() const;
    // The current pass, from 1.
    int pass() const { return m_pass; }
    // The next pass, if anyone acts in it; false, and the pass unchanged, when the turn is over.
    bool nextPass();
    // A new combat turn: the first pass, the players' rolls forgotten until they roll again,
    // the hand-made entries kept.
    void newTurn();

private:
    std::vector<Entry> m_entries;
    int m_pass = 1;
};
