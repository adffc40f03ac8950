/*
 * Plain arithmetic for targets, Karma prices and initiative, with no state kept between calls;
 * only the initiative roll draws from a source, which it reseeds first.
 */
#include "CharacterRules.h"

#include "UniformSource.h"

#include <algorithm>
#include <limits>

namespace dice {

ModifiedTarget TargetWith(int base, std::span<const int> modifiers) {
    // Summed wide: a hostile sheet's modifiers cannot wrap.
    std::int64_t sum = 0;
    for (const int modifier : modifiers) {
        sum += modifier;
    }
    constexpr std::int64_t Largest = std::numeric_limits<Number>::max();
    const std::int64_t wanted = base + sum;
    // Base 4 with modifiers -3 and 0 wants 1, so the target is 2 and the bound Least, while the
    // reported sum stays -3.
    const std::int64_t target = std::clamp<std::int64_t>(wanted, LeastTarget, Largest);
    const auto bound = wanted < LeastTarget ? ModifiedTarget::Bound::Least
                       : wanted > Largest   ? ModifiedTarget::Bound::Largest
                                            : ModifiedTarget::Bound::None;
    return {static_cast<Number>(target),
            static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max())),
            bound};
}

int KarmaCost(int rerollsBefore) {
    // A negative count is priced like the first re-roll, at 1.
    return std::max(rerollsBefore, 0) + 1;
}

std::vector<std::int64_t> InitiativePasses(std::int64_t total) {
    std::vector<std::int64_t> passes;
    // A total of 23 gives 23, 13, 3; 20 gives 20, 10; zero or less gives no pass.
    for (std::int64_t at = total; at > 0; at -= 10) {
        passes.push_back(at);
    }
    return passes;
}

std::int64_t RollInitiative(UniformSource& source, int reaction, Number dice, Results& results) {
    source.Reseed();
    // The tally must count the total, since a field left out stays 0. With no dice the total is 0
    // and the result is the reaction alone.
    const Tally tally =
        RollBatchInto(source, {dice, SixSides, false, 0, Counting::HighestAndTotal}, results);
    return reaction + tally.total;
}

} // namespace dice
