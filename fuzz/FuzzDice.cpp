// The dice engine driven by fuzzed uniform values: every die shows a face of its kind, an
// open-ended die is never a whole multiple of its sides, a batch rolls what the same draws give
// die by die, and a tally matches a recount.
#include "BatchingSource.h"
#include "Dice.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

// Plays the input back as uniform values. A leading byte 0 gives 0, 1 gives the largest value
// below 1, and anything else is followed by the 53 bits of a value; after the input, 0.
class FuzzedSource final : public BatchingSource<FuzzedSource> {
public:
    explicit FuzzedSource(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes) {}

    void Reseed() override {}
    dice::UniformBits NextBits() override {
        if (m_bytes.empty()) {
            return 0;
        }
        const std::uint8_t kind = take();
        if (kind == 0) {
            return 0;
        }
        if (kind == 1) {
            return dice::UniformBitsEnd - 1;
        }
        std::uint64_t bits = 0;
        for (int i = 0; i < 7 && !m_bytes.empty(); ++i) {
            bits = bits << 8 | take();
        }
        return bits >> 3;
    }

    std::uint8_t take() {
        const std::uint8_t byte = m_bytes.front();
        m_bytes = m_bytes.subspan(1);
        return byte;
    }
    bool empty() const { return m_bytes.empty(); }

private:
    std::span<const std::uint8_t> m_bytes;
};

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void checkDie(dice::DieResult die, int sides, bool openEnded) {
    require(die >= 1);
    if (!openEnded || sides < 2) {
        require(die <= sides);
    } else {
        require(die % sides != 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    FuzzedSource source(std::span(data, size));
    const int sides = 1 + source.take() % 100;
    const bool openEnded = source.take() % 2 == 1;
    const auto count = static_cast<dice::Number>(source.take() % 64);
    const auto target = static_cast<dice::Number>(static_cast<std::int8_t>(source.take()));

    checkDie(dice::RollDie(source, sides), sides, false);
    checkDie(dice::RollOpenEnded(source, sides), sides, true);

    // The batch loop rolls what the same draws give die by die.
    FuzzedSource dieByDie = source;
    const dice::Results batch = dice::RollBatch(source, count, sides, openEnded);
    require(batch.size() == static_cast<std::size_t>(count));
    for (const dice::DieResult die : batch) {
        require(die == (openEnded ? dice::RollOpenEnded(dieByDie, sides)
                                  : dice::RollDie(dieByDie, sides)));
    }
    dice::Tally recount;
    for (const dice::DieResult die : batch) {
        checkDie(die, sides, openEnded);
        recount.successes += die >= target ? 1 : 0;
        recount.highest = std::max(recount.highest, die);
        recount.total += die;
    }
    require(dice::BatchTally(batch, target) == recount);
    return 0;
}
