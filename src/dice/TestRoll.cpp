/*
 * Turns a test's text entries into numbers, rolls its dice and reduces them to findings. ReadTest
 * makes the TestEntries that RollTest and FindingsOf both take; RollTest fills the caller's two
 * lists of dice, and FindingsOf works the findings out again from such lists. Which value is whose
 * target is written out in both, and the two must agree or a press read back would differ from its
 * roll.
 */
#include "TestRoll.h"

#include "Entry.h"
#include "UniformSource.h"

#include <algorithm>

namespace dice {

namespace {

// 5 successes against 3 give Character1 with 5 successes and a difference of 2; 4 against 4 give a
// tie with 4 and 0.
TestFindings compare(std::int64_t successes1, std::int64_t successes2) {
    TestFindings found;
    found.winner = successes1 > successes2   ? Winner::Character1
                   : successes2 > successes1 ? Winner::Character2
                                             : Winner::Tie;
    found.successes = std::max(successes1, successes2);
    found.difference = found.successes - std::min(successes1, successes2);
    return found;
}

struct Side {
    Number dice;
    Number target;
};

// Character 2's dice follow character 1's in the stream.
TestFindings rollTwoSides(UniformSource& source, Side one, Side two, Results& dice1,
                          Results& dice2) {
    // The two rolls are separate statements because the order in which a call's arguments are
    // evaluated is not fixed, and that order decides which draws each side gets.
    const Tally t1 =
        RollBatchInto(source, {one.dice, SixSides, true, one.target, Counting::Successes}, dice1);
    const Tally t2 =
        RollBatchInto(source, {two.dice, SixSides, true, two.target, Counting::Successes}, dice2);
    return compare(t1.successes, t2.successes);
}

} // namespace

std::size_t TestEntryCount(TestKind test) {
    switch (test) {
    case TestKind::Opposed:
    case TestKind::Success:
        return 2;
    case TestKind::Contest:
        return 4;
    case TestKind::Open:
    case TestKind::Initiative:
        return 1;
    }
    return 0;
}

std::optional<TestEntries> ReadTest(TestKind test, std::span<const std::string_view> entries) {
    // This also bounds the copy below: no test has more than the four values that TestEntries
    // holds.
    if (entries.size() != TestEntryCount(test)) {
        return std::nullopt;
    }
    const auto values = RequiredEntries(entries);
    if (!values) {
        return std::nullopt;
    }
    TestEntries read{.test = test};
    std::copy(values->begin(), values->end(), read.values.begin());
    return read;
}

TestFindings RollTest(UniformSource& source, const TestEntries& entries, Results& dice1,
                      Results& dice2) {
    const auto& v = entries.values;
    source.Reseed();
    switch (entries.test) {
    case TestKind::Opposed:
        // Each attribute is its own character's dice and the other character's target.
        return rollTwoSides(source, {v[0], v[1]}, {v[1], v[0]}, dice1, dice2);
    case TestKind::Contest:
        // Both attributes come first and then both targets, so character 1 has places 0 and 2 and
        // character 2 places 1 and 3.
        return rollTwoSides(source, {v[0], v[2]}, {v[1], v[3]}, dice1, dice2);
    case TestKind::Open:
    case TestKind::Success:
    case TestKind::Initiative:
        break;
    }
    // The lists are reused between rolls, so dice of an earlier two-sided test would otherwise
    // still be here.
    dice2.clear();
    const bool openEnded = entries.test != TestKind::Initiative;
    const Number target = entries.test == TestKind::Success ? v[1] : Number{0};
    const Counting counting =
        entries.test == TestKind::Success ? Counting::Successes : Counting::HighestAndTotal;
    const Tally tally = RollBatchInto(source, {v[0], SixSides, openEnded, target, counting}, dice1);
    TestFindings found;
    found.successes = tally.successes;
    found.highest = tally.highest;
    found.total = tally.total;
    return found;
}

TestFindings FindingsOf(const TestEntries& entries, std::span<const DieResult> dice1,
                        std::span<const DieResult> dice2) {
    const auto& v = entries.values;
    switch (entries.test) {
    case TestKind::Opposed:
        // Crossed as in RollTest: character 1's dice are counted against attribute 2, character
        // 2's against attribute 1.
        return compare(BatchTally(dice1, v[1]).successes, BatchTally(dice2, v[0]).successes);
    case TestKind::Contest:
        return compare(BatchTally(dice1, v[2]).successes, BatchTally(dice2, v[3]).successes);
    case TestKind::Open:
    case TestKind::Success:
    case TestKind::Initiative:
        break;
    }
    const Tally tally = BatchTally(dice1, entries.test == TestKind::Success ? v[1] : Number{0});
    TestFindings found;
    // Only the test's own fields are filled; the others keep their zeros, which count when
    // findings are compared for equality.
    if (entries.test == TestKind::Success) {
        found.successes = tally.successes;
    } else {
        found.highest = tally.highest;
        found.total = tally.total;
    }
    return found;
}

} // namespace dice
