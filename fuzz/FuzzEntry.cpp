// Any bytes typed into an entry box: EntryValue never crashes, and reads exactly the texts that
// a slow, obvious reading accepts.
#include "Entry.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Blanks, an optional sign, digits, blanks; the value accumulated with no overflow possible.
dice::Entry obviousReading(std::string_view text) {
    if (text.empty()) {
        return dice::Entry::empty();
    }
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return dice::Entry::invalid();
    }
    const std::size_t last = text.find_last_not_of(" \t");
    std::string_view number = text.substr(first, last - first + 1);
    bool negative = false;
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    if (number.empty()) {
        return dice::Entry::invalid();
    }
    std::int64_t magnitude = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') {
            return dice::Entry::invalid();
        }
        magnitude = std::min<std::int64_t>(magnitude * 10 + (c - '0'), 1'000'000);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < -32768 || value > 32767) {
        return dice::Entry::invalid();
    }
    return dice::Entry::of(static_cast<dice::Number>(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const dice::Entry entry = dice::EntryValue(text);
    if (entry != obviousReading(text)) {
        std::abort();
    }
    // A value reads back from its own decimal form.
    if (entry.hasValue() && dice::EntryValue(std::to_string(entry.value())) != entry) {
        std::abort();
    }
    return 0;
}
