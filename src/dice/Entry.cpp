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
    if (text.empty()) {
        return Entry::empty();
    }
    std::string_view number = trimBlanks(text);
    // from_chars takes a minus but not a plus; a plus is dropped here, a minus is kept so
    // that -32768 converts.
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
    }
    const std::string_view digits =
        (!number.empty() && number.front() == '-') ? number.substr(1) : number;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
        return Entry::invalid();
    }
    Number value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) {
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
