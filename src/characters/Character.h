#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A character as the player keeps it beside the table: named tests with their modifiers,
// modifiers that stand on every test (wounds), pools of dice, and initiative.
struct Modifier {
    QString reason;
    int value = 0;
    // Ticked for the next roll.
    bool on = true;

    friend bool operator==(const Modifier&, const Modifier&) = default;
};

struct NamedTest {
    QString name;
    int dice = 1;
    int baseTarget = 4;
    QList<Modifier> modifiers;

    friend bool operator==(const NamedTest&, const NamedTest&) = default;
};

struct Pool {
    // What a pool is for, whatever the player calls it: Karma re-rolls are paid from the
    // Karma Pool, whether it is named "Karma Pool" or "Karmapool".
    enum class Kind { Other, Combat, Karma };

    QString name;
    int size = 0;
    int left = 0;
    // Refreshed by New Turn; otherwise by hand.
    bool perTurn = true;
    Kind kind = Kind::Other;

    friend bool operator==(const Pool&, const Pool&) = default;
};

// What a roll took from a character's pools, as the roll log keeps it with the roll: the log
// is the journal of the pools, and a spend it holds that the character has not is applied
// when the character is next shown.
struct PoolSpend {
    qint64 character = 0;
    // Unique to the roll; the character keeps the last ones it applied.
    QString id;
    // The pool its dice came from, by name, and how many.
    QString pool;
    int dice = 0;
    // Karma paid for a re-roll, from the Karma Pool.
    int karma = 0;
};

struct Character {
    // The store's; 0 for one not yet kept.
    qint64 id = 0;
    QString name;
    int reaction = 0;
    int initiativeDice = 1;
    QList<Modifier> standing;
    QList<NamedTest> tests;
    QList<Pool> pools;
    // The ids of the last spends applied to the pools, oldest first.
    QStringList spent;

    friend bool operator==(const Character&, const Character&) = default;

    // The pool of that name, or none.
    Pool* pool(const QString& poolName);
    // The pool of that kind (the first, for Other), or none.
    Pool* pool(Pool::Kind kind);
    // Every per-turn pool full again.
    void newTurn();
    // Takes the spend from the pools unless it was taken already; whether it was taken now.
    bool apply(const PoolSpend& spend);
    // Notes a spend taken from the pools as they are shown.
    void noteSpent(const QString& id);
};

// The limits a sheet is held to, here and in every file it comes from.
namespace characterlimits {
inline constexpr int NameLength = 200;
inline constexpr int Tests = 100;
inline constexpr int Modifiers = 50;
inline constexpr int Pools = 20;
inline constexpr int Dice = 32767;
inline constexpr int Target = 32767;
inline constexpr int ModifierValue = 100;
inline constexpr int PoolSize = 1000;
inline constexpr int Reaction = 1000;
inline constexpr int InitiativeDice = 100;
// The spends a character remembers: many more than a kill can leave unapplied.
inline constexpr int SpendsKept = 256;
} // namespace characterlimits
