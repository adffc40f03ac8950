/*
 * Seeds and reseeds a PCG64 engine: clock readings go through a mixer, 64-bit words are joined in
 * pairs into a 128-bit state and stream, and a reseed feeds the engine's own draws into its next
 * state.
 */
#include "RandomSource.h"

#include <chrono>
#include <random>

namespace dice {

namespace {

using State = pcg_extras::pcg128_t;

// SplitMix64's finaliser: nearby clock readings give unrelated words.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

State wide(std::uint64_t high, std::uint64_t low) {
    return (State(high) << 64) | State(low);
}

} // namespace

std::uint64_t RandomSource::SystemClock() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

RandomSource::RandomSource()
    : m_clock(SystemClock) {
    std::random_device entropy;
    const auto word = [&entropy] {
        return std::uint64_t{entropy()} << 32 | std::uint64_t{entropy()};
    };
    const std::uint64_t now = SystemClock();
    m_engine = Engine(wide(word(), word() ^ mix(now)), wide(word(), word()));
}

RandomSource::RandomSource(std::uint64_t seed, std::uint64_t stream, Clock clock)
    : m_engine(State(seed), State(stream))
    , m_clock(std::move(clock)) {}

void RandomSource::ReseedWith(std::uint64_t clockReading) {
    // Two draws, since one fills only half of the 128-bit state.
    const std::uint64_t high = m_engine();
    const std::uint64_t low = m_engine();
    // The stream is carried over, so only the state changes and a source with a fixed seed and
    // clock repeats through its reseeds.
    m_engine = Engine(wide(high ^ mix(clockReading), low), m_engine.stream());
}

} // namespace dice
