#pragma once

#include "Dice.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace dice {

enum class TestKind { Opposed, Contest, Open, Success, Initiative };

// How many entries each test reads. They are passed in this order:
//   Opposed:    attribute 1, attribute 2
//   Contest:    attribute 1, attribute 2, target 1, target 2
//   Open:       number of dice
//   Success:    number of dice, target
//   Initiative: number of dice
std::size_t TestEntryCount(TestKind test);

struct TestEntries {
    TestKind test = TestKind::Opposed;
    // The first TestEntryCount(test) values, in the order above.
    std::array<Number, 4> values{};
};

enum class Winner { Character1, Character2, Tie };

// What a test found. The opposed test and the success contest name a winner (or a tie) with
// the winner's successes (each side's, in a tie) and the difference to the other side; the
// open test gives the highest die, the success test the successes and initiative the total.
struct TestFindings {
    Winner winner = Winner::Tie;
    std::int64_t successes = 0;
    std::int64_t difference = 0;
    DieResult highest = 0;
    std::int64_t total = 0;

    friend bool operator==(const TestFindings&, const TestFindings&) = default;
};

// The entries of a test; nothing when any is empty or invalid or when their number does not
// fit the test, and then nothing is rolled.
std::optional<TestEntries> ReadTest(TestKind test, std::span<const std::string_view> entries);

// Reseeds once and rolls the test: character 1's dice (or the one side of a one-sided test)
// into dice1, character 2's after them into dice2 (emptied for a one-sided test); their
// storage is reused.
TestFindings RollTest(UniformSource& source, const TestEntries& entries, Results& dice1,
                      Results& dice2);

// What a test's rolled dice found, as RollTest would have told: a press read back from its
// dice alone.
TestFindings FindingsOf(const TestEntries& entries, std::span<const DieResult> dice1,
                        std::span<const DieResult> dice2);

} // namespace dice
