#pragma once

#include "BatchingSource.h"
#include "RandomSource.h"

#include <cstdint>

// Real random dice that repeat from run to run: the program's generator with a fixed seed,
// its clock replaced by a counter, so that every reseed repeats too.
class SeededSource final : public BatchingSource<SeededSource> {
public:
    explicit SeededSource(std::uint64_t seed = 20261222)
        : m_source(seed, 0, [reseeds = std::uint64_t{0}]() mutable { return ++reseeds; }) {}

    void Reseed() override { m_source.Reseed(); }
    dice::UniformBits NextBits() override { return m_source.NextBits(); }

private:
    dice::RandomSource m_source;
};
