/*
 * Keeps a character's pools in step with the rolls that spend from them: a spend is known by its
 * id, is taken at most once while that id is remembered, and leaves no pool it draws on below
 * zero.
 */
#include "Character.h"

#include <algorithm>

Pool* Character::pool(const QString& poolName) {
    for (Pool& p : pools) {
        if (p.name == poolName) {
            return &p;
        }
    }
    return nullptr;
}

Pool* Character::pool(Pool::Kind kind) {
    for (Pool& p : pools) {
        if (p.kind == kind) {
            return &p;
        }
    }
    return nullptr;
}

void Character::newTurn() {
    for (Pool& p : pools) {
        if (p.perTurn) {
            p.left = p.size;
        }
    }
}

bool Character::apply(const PoolSpend& spend) {
    if (spend.id.isEmpty() || spent.contains(spend.id)) {
        return false;
    }
    if (Pool* from = pool(spend.pool); from && spend.dice > 0) {
        from->left = std::max(0, from->left - spend.dice);
    }
    if (Pool* karma = pool(Pool::Kind::Karma); karma && spend.karma > 0) {
        karma->left = std::max(0, karma->left - spend.karma);
    }
    // Noted even when no pool matched, so the same id is refused next time.
    noteSpent(spend.id);
    return true;
}

void Character::noteSpent(const QString& id) {
    spent.append(id);
    while (spent.size() > characterlimits::SpendsKept) {
        spent.removeFirst();
    }
}
