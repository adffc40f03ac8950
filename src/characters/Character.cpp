#include "Character.h"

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
