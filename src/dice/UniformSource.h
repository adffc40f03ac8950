#pragma once

#include "Dice.h"

namespace dice {

// Where dice get their uniform values from: the program's RandomSource, or a scripted
// sequence in tests. Every roll calls Reseed once, before its first die.
class UniformSource {
public:
    virtual ~UniformSource() = default;

    virtual void Reseed() = 0;
    // The next uniform value u as its 53 bits.
    virtual UniformBits NextBits() = 0;
    // The next uniform value: 0 <= u < 1, a multiple of 2^-53.
    double NextUniform() { return static_cast<double>(NextBits()) * 0x1p-53; }

    // A whole batch from this source's draws, in one loop (see RollDiceWith).
    virtual Tally RollInto(const Batch& batch, Results& results) = 0;
};

} // namespace dice
