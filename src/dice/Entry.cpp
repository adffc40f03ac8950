/*
 * Turns typed text into Numbers without throwing on bad input. EntryValue trims blanks, checks the
 * sign and digits, then converts; RequiredEntries applies it to a list and gives up at the first
 * text that has no value.
 */
#include "Entry.h"

#include <algorithm>
#include <charconv>

namespace dice {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
    // The emptiness test must come first, as front() needs a character; text of blanks alone ends
    // up empty.
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

Entry EntryValue(std::string_view text) {
    // Tested before trimming, so that blanks alone come out invalid and not empty.
    if (text.empty()) {
        return Entry::empty();
    }
    const std::string_view number = trimBlanks(text);
    std::string_view digits = number;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        digits.remove_prefix(1);
    }
    // all_of is true for no digits at all, so a lone sign needs the separate empty test. A blank
    // after the sign, as in "+ 5", fails the digit test.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
        return Entry::invalid();
    }
    // from_chars takes a minus but not a plus; the minus goes with the digits so that -32768
    // converts.
    const std::string_view parsed = number.front() == '-' ? number : digits;
    Number value = 0;
    const char* const last = parsed.data() + parsed.size();
    const auto [end, error] = std::from_chars(parsed.data(), last, value);
    // Digits alone do not ensure the range: "40000" gets this far and is refused here.
    if (error != std::errc() || end != last) {
        return Entry::invalid();
    }
    return Entry::of(value);
}

std::optional<std::vector<Number>> RequiredEntries(std::span<const std::string_view> texts) {
    std::vector<Number> values;
    values.reserve(texts.size());
    for (const std::string_view text : texts) {
        const Entry entry = EntryValue(text);
        if (!entry.hasValue()) {
            return std::nullopt;
        }
        values.push_back(entry.value());
    }
    return values;
}

} // namespace dice
