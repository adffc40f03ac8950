#pragma once

#include <cstdint>
#include <random>

namespace dice {

// Where dice get their uniform values from: the program's RandomSource, or a scripted
// sequence in tests. Every roll calls Reseed once, before its first die.
class UniformSource {
public:
    virtual ~UniformSource() = default;
    virtual void Reseed() = 0;
    // A value u with 0 <= u < 1.
    virtual double NextUniform() = 0;
};

// The program's one random source, shared by all windows for the program's lifetime.
// It is also a standard UniformRandomBitGenerator over its raw 64-bit draws, so its state
// can be copied and compared and its raw speed measured.
class RandomSource final : public UniformSource {
    using Engine = std::mt19937_64;

public:
    using result_type = Engine::result_type;

    // Seeded from the system's entropy source and the clock.
    RandomSource();
    explicit RandomSource(std::uint64_t seed);

    // Reseeds from the high-resolution clock, mixed with the current state.
    void Reseed() override;
    // The clock reading is mixed with a draw from the current state, so two reseeds within
    // one clock tick never restart the same stream.
    void ReseedWith(std::uint64_t clockReading);

    // 53 random bits scaled into [0, 1): every value is a multiple of 2^-53 below 1.
    double NextUniform() override;

    static constexpr result_type min() { return Engine::min(); }
    static constexpr result_type max() { return Engine::max(); }
    result_type operator()() { return m_engine(); }

    friend bool operator==(const RandomSource& a, const RandomSource& b) {
        return a.m_engine == b.m_engine;
    }

private:
    Engine m_engine;
};

} // namespace dice
