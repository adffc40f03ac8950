#include "TestRoll.h"

#include "Entry.h"

namespace dice {

namespace {

constexpr int SixSides = 6;

std::string num(std::int64_t n) {
    return std::to_string(n);
}

std::string opposedMessage(std::int64_t s1, std::int64_t s2) {
    if (s1 > s2) {
        return "Character 1 wins with: " + num(s1) +
               " successes!  A difference of: " + num(s1 - s2);
    }
    if (s2 > s1) {
        return "Character 2 wins with: " + num(s2) +
               " successes!  A difference of: " + num(s2 - s1);
    }
    return "There is a tie with: " + num(s1) + " successes!";
}

// The contest's messages differ from the opposed test's in the tie and in the single blank
// of character 2's win.
std::string contestMessage(std::int64_t s1, std::int64_t s2) {
    if (s1 > s2) {
        return "Character 1 wins with: " + num(s1) +
               " successes!  A difference of: " + num(s1 - s2);
    }
    if (s2 > s1) {
        return "Character 2 wins with: " + num(s2) + " successes! A difference of: " + num(s2 - s1);
    }
    return "There is a tie with each side having: " + num(s1) + " successes!";
}

struct Side {
    Number dice;
    Number target;
};

// Character 2's dice follow character 1's in the stream.
std::pair<Tally, Tally> rollTwoSides(UniformSource& source, Side one, Side two,
                                     TestOutcome& outcome) {
    outcome.dice1 = RollBatch(source, one.dice, SixSides, true);
    outcome.dice2 = RollBatch(source, two.dice, SixSides, true);
    return {BatchTally(outcome.dice1, one.target), BatchTally(outcome.dice2, two.target)};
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

std::optional<TestOutcome> RollTest(UniformSource& source, TestKind test,
                                    std::span<const std::string_view> entries) {
    if (entries.size() != TestEntryCount(test)) {
        return std::nullopt;
    }
    const auto values = RequiredEntries(entries);
    if (!values) {
        return std::nullopt;
    }
    const std::vector<Number>& v = *values;

    source.Reseed();
    TestOutcome outcome;
    switch (test) {
    case TestKind::Opposed: {
        // Each attribute is its own character's dice and the other character's target.
        const auto [t1, t2] = rollTwoSides(source, {v[0], v[1]}, {v[1], v[0]}, outcome);
        outcome.message = opposedMessage(t1.successes, t2.successes);
        break;
    }
    case TestKind::Contest: {
        const auto [t1, t2] = rollTwoSides(source, {v[0], v[2]}, {v[1], v[3]}, outcome);
        outcome.message = contestMessage(t1.successes, t2.successes);
        break;
    }
    case TestKind::Open:
        outcome.dice1 = RollBatch(source, v[0], SixSides, true);
        outcome.message = "Highest roll: " + num(BatchTally(outcome.dice1, 0).highest);
        break;
    case TestKind::Success:
        outcome.dice1 = RollBatch(source, v[0], SixSides, true);
        outcome.message = "Total successes: " + num(BatchTally(outcome.dice1, v[1]).successes);
        break;
    case TestKind::Initiative:
        outcome.dice1 = RollBatch(source, v[0], SixSides, false);
        outcome.message = "Initative Dice Total: " + num(BatchTally(outcome.dice1, 0).total);
        break;
    }
    return outcome;
}

} // namespace dice
