#pragma once

#include "RandomSource.h"

#include <cstdint>

// Real random dice that repeat from run to run: the program's generator with a fixed seed,
// reseeded from a counter in place of the clock.
class SeededSource final : public dice::UniformSource {
public:
    explicit SeededSource(std::uint64_t seed = 20261222)
        : m_source(seed) {}

    void Reseed() override { m_source.ReseedWith(++m_reseeds); }
    double NextUniform() override { return m_source.NextUniform(); }

private:
    dice::RandomSource m_source;
    std::uint64_t m_reseeds = 0;
};
