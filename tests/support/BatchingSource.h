#pragma once

#include "UniformSource.h"

// Implements RollInto for a test or fuzz source class Derived whose NextBits can be inlined
// (Derived is final), so that a batch from it rolls in the engine's own loop with no virtual
// call per die, as the program's RandomSource does.
template <typename Derived> class BatchingSource : public dice::UniformSource {
public:
    dice::Tally RollInto(const dice::Batch& batch, dice::Results& results) final {
        auto& self = static_cast<Derived&>(*this);
        return dice::RollDiceWith([&self] { return self.Derived::NextBits(); }, batch, results);
    }
};
