#pragma once

#include "Dice.h"

#include <optional>
#include <span>
#include <string>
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

struct TestOutcome {
    Results dice1; // character 1, or the one side of a one-sided test
    Results dice2; // character 2
    std::string message;
};

// Nothing, with no reseed and no draw, when any entry is empty or invalid or when the number
// of entries does not fit the test.
std::optional<TestOutcome> RollTest(UniformSource& source, TestKind test,
                                    std::span<const std::string_view> entries);

} // namespace dice
