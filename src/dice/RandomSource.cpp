#include "RandomSource.h"

#include <chrono>

namespace dice {

namespace {

std::uint64_t clockNow() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::uint32_t low(std::uint64_t v) {
    return static_cast<std::uint32_t>(v);
}
std::uint32_t high(std::uint64_t v) {
    return static_cast<std::uint32_t>(v >> 32);
}

} // namespace

RandomSource::RandomSource() {
    std::random_device entropy;
    const std::uint64_t now = clockNow();
    std::seed_seq seq{entropy(), entropy(), low(now), high(now)};
    m_engine.seed(seq);
}

RandomSource::RandomSource(std::uint64_t seed)
    : m_engine(seed) {}

void RandomSource::Reseed() {
    ReseedWith(clockNow());
}

void RandomSource::ReseedWith(std::uint64_t clockReading) {
    const std::uint64_t carried = m_engine();
    std::seed_seq seq{low(clockReading), high(clockReading), low(carried), high(carried)};
    m_engine.seed(seq);
}

double RandomSource::NextUniform() {
    constexpr double twoToMinus53 = 0x1.0p-53;
    return static_cast<double>(m_engine() >> 11) * twoToMinus53;
}

} // namespace dice
