#pragma once

#include "UniformSource.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>

// pcg's headers include <iostream> for their stream operators, which need <istream> and
// <ostream> alone; <iostream> itself would give every program that rolls the standard streams'
// start-up (their locales, some 300 KiB of the C++ library paged in before the first window).
// Its guard keeps it out here, and is lifted again for whoever includes it after.
#ifndef _GLIBCXX_IOSTREAM
#define _GLIBCXX_IOSTREAM 1
#define KESTROVANE_IOSTREAM_HELD_OFF
#endif
#include <pcg_random.hpp>
#ifdef KESTROVANE_IOSTREAM_HELD_OFF
#undef _GLIBCXX_IOSTREAM
#undef KESTROVANE_IOSTREAM_HELD_OFF
#endif

namespace dice {

// PCG64, able to draw a batch two states at a time: the states two steps apart follow one
// another by their own multiplier and increment, so the draws come from two interleaved chains
// of multiplications that the processor runs side by side. They are the very draws of one
// state at a time, in the same order, and the engine ends in the same state.
//
// It is here for the engine's speed targets: a batch of open-ended d6 takes about 1.3 times the
// generator's raw draws with it and 1.4 to 1.5 without, against a target of 1.5. It leans on
// pcg64's protected members (state_, multiplier(), increment(), bump(), output()), which a new
// pcg-cpp may change; RandomSourceTest compares it draw for draw with plain pcg64.
class LeapingPcg64 final : public pcg64 {
public:
    using pcg64::pcg64;

    // The engine's next draws, one per call, from its state when made; resume() hands the
    // state back. A plain value, so that a loop can keep it in registers.
    class Lanes {
    public:
        result_type operator()() {
            const state_type out = m_next;
            m_next = m_drawn * m_a2 + m_c2;
            m_drawn = out;
            return output(out);
        }

    private:
        friend LeapingPcg64;
        // s(j + 2) = a2 * s(j) + c2
        state_type m_a2 = 0;
        state_type m_c2 = 0;
        // The state last drawn and the one to draw next.
        state_type m_drawn = 0;
        state_type m_next = 0;
    };

    Lanes lanes() {
        const state_type a = multiplier();
        const state_type c = increment();
        Lanes lanes;
        lanes.m_a2 = a * a;
        lanes.m_c2 = c * (a + 1);
        lanes.m_drawn = state_;
        lanes.m_next = bump(state_);
        return lanes;
    }
    void resume(const Lanes& lanes) { state_ = lanes.m_drawn; }
};

// The program's one random source, shared by all windows for the program's lifetime: PCG64
// (the 128-bit permuted congruential generator with 64-bit output, XSL-RR). It is also a
// standard UniformRandomBitGenerator over its raw 64-bit draws, so its state can be copied and
// compared and its raw speed measured.
class RandomSource final : public UniformSource {
public:
    using Engine = LeapingPcg64;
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
    // A batch draws two states at a time (LeapingPcg64): the same dice as drawing one by one.
    Tally RollInto(const Batch& batch, Results& results) override {
        TopBits draws{m_engine.lanes()};
        const Tally tally = RollDiceWith(draws, batch, results);
        m_engine.resume(draws.lanes);
        return tally;
    }

    static constexpr result_type min() { return Engine::min(); }
    static constexpr result_type max() { return Engine::max(); }
    result_type operator()() { return m_engine(); }

    friend bool operator==(const RandomSource& a, const RandomSource& b) {
        return a.m_engine == b.m_engine;
    }

private:
    struct TopBits {
        LeapingPcg64::Lanes lanes;
        UniformBits operator()() { return lanes() >> (64 - UniformBitCount); }
    };

    Engine m_engine;
    Clock m_clock;
};

} // namespace dice
