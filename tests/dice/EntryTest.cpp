/*
 * Checks how typed text becomes numbers. EntryValue sorts one text into empty, a value or invalid,
 * and RequiredEntries turns a row of texts into values in the same order, or into nothing if one
 * of them has no value. The single-text rules are a table, so a new rule is one more row.
 */
#include "Entry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using dice::Entry;
using dice::EntryValue;

struct EntryCase {
    // This becomes part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // A std::string can carry a NUL inside, as the last case needs: built with length 2 it keeps
    // the byte after the 5, where a plain C string would end there and read as a valid 5.
    std::string text;
    Entry expected;
};

class EntryValueTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryValueTest, ReadsTheText) {
    EXPECT_EQ(EntryValue(GetParam().text), GetParam().expected);
}

// The range is judged by value and not by length: a long run of zeros before 42 is still 42, while
// 32768 is one too many. Blanks and tabs may surround a number, but not split it or follow its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Texts, EntryValueTest,
    testing::Values(EntryCase{"ZeroLengthIsEmpty", "", Entry::empty()},
                    EntryCase{"ZeroIsAnEntry", "0", Entry::of(0)},
                    EntryCase{"Negative", "-3", Entry::of(-3)},
                    EntryCase{"Largest", "32767", Entry::of(32767)},
                    EntryCase{"Smallest", "-32768", Entry::of(-32768)},
                    EntryCase{"SurroundingBlanks", "  12\t ", Entry::of(12)},
                    EntryCase{"PlusSign", "+5", Entry::of(5)},
                    EntryCase{"LeadingZeros", "007", Entry::of(7)},
                    EntryCase{"ManyLeadingZeros", "0000000000000000000000042", Entry::of(42)},
                    EntryCase{"NegativeZero", "-0", Entry::of(0)},
                    EntryCase{"OneBlankIsNotEmpty", " ", Entry::invalid()},
                    EntryCase{"BlanksOnly", "   \t", Entry::invalid()},
                    EntryCase{"AboveRange", "32768", Entry::invalid()},
                    EntryCase{"BelowRange", "-32769", Entry::invalid()},
                    EntryCase{"Huge", "99999999999999999999999", Entry::invalid()},
                    EntryCase{"MinusAlone", "-", Entry::invalid()},
                    EntryCase{"PlusAlone", "+", Entry::invalid()},
                    EntryCase{"TwoSigns", "+-5", Entry::invalid()},
                    EntryCase{"DoubleMinus", "--5", Entry::invalid()},
                    EntryCase{"BlankAfterSign", "- 5", Entry::invalid()},
                    EntryCase{"BlankInside", "1 2", Entry::invalid()},
                    EntryCase{"Fraction", "1.5", Entry::invalid()},
                    EntryCase{"Exponent", "1e3", Entry::invalid()},
                    EntryCase{"Hexadecimal", "0x10", Entry::invalid()},
                    EntryCase{"ThousandsSeparator", "1,000", Entry::invalid()},
                    EntryCase{"Letters", "four", Entry::invalid()},
                    EntryCase{"TrailingLetter", "12a", Entry::invalid()},
                    EntryCase{"NonAsciiDigit", "\xd9\xa3", Entry::invalid()},
                    EntryCase{"FullWidthDigit", "\xef\xbc\x95", Entry::invalid()},
                    EntryCase{"EmbeddedNul", std::string("5\0", 2), Entry::invalid()}),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

TEST(RequiredEntries, GivesEveryValueInOrder) {
    const std::array<std::string_view, 3> texts{"3", "-2", " 7"};
    EXPECT_EQ(dice::RequiredEntries(texts), (std::vector<dice::Number>{3, -2, 7}));
}

// The bad text stands last in one row and first in the other, so neither an early value nor a
// later one may survive: "x" and "3" do not give a list holding just 3.
TEST(RequiredEntries, GivesNothingWhenAnyIsEmptyOrInvalid) {
    const std::array<std::string_view, 2> withEmpty{"3", ""};
    const std::array<std::string_view, 2> withInvalid{"x", "3"};
    EXPECT_FALSE(dice::RequiredEntries(withEmpty));
    EXPECT_FALSE(dice::RequiredEntries(withInvalid));
}
