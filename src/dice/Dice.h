#pragma once

#include <cassert>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace dice {

class UniformSource;

// A number typed into an entry box: a count of dice or a target number.
using Number = std::int16_t;

// One die's result. Wider than Number so that an open-ended sum is never wrapped.
using DieResult = std::int64_t;
using Results = std::vector<DieResult>;

// A uniform value u in [0, 1) held as its 53 bits k, u = k * 2^-53 with 0 <= k < 2^53.
using UniformBits = std::uint64_t;
inline constexpr int UniformBitCount = 53;
inline constexpr UniformBits UniformBitsEnd = UniformBits{1} << UniformBitCount;
// Dice of up to this many sides map a uniform value to a face with a 64-bit product.
inline constexpr std::uint32_t SmallSides = 1u << (64 - UniformBitCount);

// Successes, highest and total of one batch; all 0 for a batch with no dice.
struct Tally {
    std::int64_t successes = 0;
    DieResult highest = 0;
    std::int64_t total = 0;

    friend bool operator==(const Tally&, const Tally&) = default;
};

// What a batch's tally counts; a field it does not count stays 0. Counting less keeps the
// loop over the dice short.
enum class Counting { Everything, Successes, HighestAndTotal };

// Shadowrun's die: the Basic window's and every test roll's.
inline constexpr int SixSides = 6;

// One batch of dice of one kind; target counts the successes.
struct Batch {
    Number count = 0;
    int sides = SixSides;
    bool openEnded = false;
    Number target = 0;
    Counting counting = Counting::Everything;
};

// The face floor(u * sides) + 1 for u = k * 2^-53, computed exactly in integers: k moved to
// the top of 64 bits, times sides, is a 128-bit product whose upper half is the floor of
// u * sides, so each face gets exactly its share of the 2^53 values (a double product
// u * sides can round up to the next face). Needs k < 2^53 and 1 <= sides <= 32767.
template <bool Small = false> constexpr DieResult FaceOf(UniformBits k, int sides) {
    assert(k < UniformBitsEnd && sides >= 1 && sides <= 32767);
    const auto s = static_cast<std::uint32_t>(sides);
    if (Small || s <= SmallSides) {
        // k * sides fits in 64 bits.
        return static_cast<DieResult>((k * s) >> UniformBitCount) + 1;
    }
    __extension__ using Wide = unsigned __int128;
    const std::uint64_t top = k << (64 - UniformBitCount);
    return static_cast<DieResult>((Wide{top} * Wide{s}) >> 64) + 1;
}

// floor(u * sides) + 1 for one uniform value: 1 to sides. Needs 1 <= sides <= 32767.
DieResult RollDie(UniformSource& source, int sides);

// A die rolled again, and the roll added, while the newest roll shows the maximum face.
// The result is never a whole multiple of sides. Needs sides >= 2; with fewer it is a plain die,
// since a one-sided die would show its maximum for ever.
DieResult RollOpenEnded(UniformSource& source, int sides);

// count dice in roll order; none when count <= 0. An open-ended die draws its re-rolls
// straight after its first roll, before the next die begins.
Results RollBatch(UniformSource& source, Number count, int sides, bool openEnded);

// The batch written into results, whose storage is reused, with its tally from the same pass.
Tally RollBatchInto(UniformSource& source, const Batch& batch, Results& results);

// A success is a result at least target.
Tally BatchTally(std::span<const DieResult> results, Number target);

namespace detail {

// The source of a loop's draws. A source that is a plain value is copied in for the loop and
// back when it ends, so that its state stays in registers instead of memory that the stores
// of the results might overlap; any other source is used where it is.
template <typename NextBits, bool = std::is_copy_assignable_v<NextBits>> class LoopSource {
public:
    explicit LoopSource(NextBits& source)
        : m_source(source)
        , m_local(source) {}
    LoopSource(const LoopSource&) = delete;
    LoopSource& operator=(const LoopSource&) = delete;
    ~LoopSource() { m_source = m_local; }
    UniformBits operator()() { return m_local(); }

private:
    NextBits& m_source;
    NextBits m_local;
};
template <typename NextBits> class LoopSource<NextBits, false> {
public:
    explicit LoopSource(NextBits& source)
        : m_source(source) {}
    UniformBits operator()() { return m_source(); }

private:
    NextBits& m_source;
};

template <bool Successes, bool HighestAndTotal, bool Small, typename NextBits>
Tally rollOpenEnded(NextBits& source, std::size_t count, int sides, Number target,
                    DieResult* slot) {
    LoopSource<NextBits> next(source);
    Tally tally;
    const DieResult maximum = sides;
    const DieResult belowTarget = target - 1;
    DieResult partial = 0;
    for (std::size_t i = 0; i < count;) {
        const DieResult roll = FaceOf<Small>(next(), sides);
        const DieResult sum = partial + roll;
        slot[i] = sum;
        // All ones when the die ends with this roll (below the maximum), zero when it is
        // rolled again.
        const DieResult ends = (roll - maximum) >> 63;
        i -= ends;
        partial = sum & ~ends;
        if constexpr (Successes) {
            tally.successes -= ((belowTarget - sum) >> 63) & ends;
        }
        if constexpr (HighestAndTotal) {
            // A partial sum is below its die's final result, so taking it is harmless.
            tally.highest = sum > tally.highest ? sum : tally.highest;
            tally.total += roll;
        }
    }
    return tally;
}

template <bool Successes, bool HighestAndTotal, bool Small, typename NextBits>
Tally rollPlain(NextBits& source, std::size_t count, int sides, Number target, DieResult* slot) {
    LoopSource<NextBits> next(source);
    Tally tally;
    for (std::size_t i = 0; i < count; ++i) {
        const DieResult roll = FaceOf<Small>(next(), sides);
        slot[i] = roll;
        if constexpr (Successes) {
            tally.successes += roll >= target;
        }
        if constexpr (HighestAndTotal) {
            tally.highest = roll > tally.highest ? roll : tally.highest;
            tally.total += roll;
        }
    }
    return tally;
}

template <bool Successes, bool HighestAndTotal, typename NextBits>
Tally rollCounting(NextBits& next, const Batch& batch, std::size_t count, DieResult* slot) {
    const int sides = batch.sides;
    const Number target = batch.target;
    const bool small = static_cast<std::uint32_t>(sides) <= SmallSides;
    if (batch.openEnded && sides >= 2) {
        return small ? rollOpenEnded<Successes, HighestAndTotal, true>(next, count, sides, target,
                                                                       slot)
                     : rollOpenEnded<Successes, HighestAndTotal, false>(next, count, sides, target,
                                                                        slot);
    }
    return small ? rollPlain<Successes, HighestAndTotal, true>(next, count, sides, target, slot)
                 : rollPlain<Successes, HighestAndTotal, false>(next, count, sides, target, slot);
}

} // namespace detail

// The rules of RollDie, RollOpenEnded and BatchTally for a whole batch in one loop, drawing
// from next(), a callable that gives UniformBits: every source runs it with its own draws
// inlined. The loop has no branch per die: an open-ended die's partial sum is written to its
// slot on every draw, and the slot moves on once a roll shows less than the maximum.
template <typename NextBits>
Tally RollDiceWith(NextBits&& next, const Batch& batch, Results& results) {
    const std::size_t count = batch.count > 0 ? static_cast<std::size_t>(batch.count) : 0;
    results.resize(count);
    DieResult* const slot = results.data();
    switch (batch.counting) {
    case Counting::Successes:
        return detail::rollCounting<true, false>(next, batch, count, slot);
    case Counting::HighestAndTotal:
        return detail::rollCounting<false, true>(next, batch, count, slot);
    case Counting::Everything:
        break;
    }
    return detail::rollCounting<true, true>(next, batch, count, slot);
}

} // namespace dice
