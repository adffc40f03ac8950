#pragma once

#include "UniformSource.h"

#include <cstdint>
#include <functional>

#include <pcg_random.hpp>

namespace dice {

// The program's one random source, shared by all windows for the program's lifetime: PCG64
// (the 128-bit permuted congruential generator with 64-bit output, XSL-RR). It is also a
// standard UniformRandomBitGenerator over its raw 64-bit draws, so its state can be copied and
// compared and its raw speed measured.
class RandomSource final : public BatchingSource<RandomSource> {
public:
    using Engine = pcg64;
    using result_type = std::uint64_t;
    // A reading of a high-resolution clock, as Reseed mixes it in.
    using Clock = std::function<std::uint64_t()>;

    static std::uint64_t SystemClock();

    // Seeded from the system's entropy source and the clock.
    RandomSource();
    // A fixed state and stream, for tests and measurements that must repeat; the clock may be
    // replaced too, so that reseeds repeat.
    explicit RandomSource(std::uint64_t seed, std::uint64_t stream = 0, Clock clock = SystemClock);

    // Reseeds from the clock, mixed with the current state.
    void Reseed() override { ReseedWith(m_clock()); }
    // The clock reading is mixed with two draws from the current state, so two reseeds within
    // one clock tick never restart the same stream.
    void ReseedWith(std::uint64_t clockReading);

    // The top 53 bits of a draw.
    UniformBits NextBits() override { return m_engine() >> (64 - UniformBitCount); }

    static constexpr result_type min() { return Engine::min(); }
    static constexpr result_type max() { return Engine::max(); }
    result_type operator()() { return m_engine(); }

    friend bool operator==(const RandomSource& a, const RandomSource& b) {
        return a.m_engine == b.m_engine;
    }

private:
    Engine m_engine;
    Clock m_clock;
};

} // namespace dice
