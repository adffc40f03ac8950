#pragma once

#include "Dice.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dice {

// An entry box's text read as a number. Only the zero-length text is empty.
class Entry {
public:
    enum class Kind { Empty, Value, Invalid };

    constexpr Entry() = default; // empty
    static constexpr Entry empty() { return Entry(Kind::Empty, 0); }
    static constexpr Entry of(Number value) { return Entry(Kind::Value, value); }
    static constexpr Entry invalid() { return Entry(Kind::Invalid, 0); }

    constexpr Kind kind() const { return m_kind; }
    constexpr bool isEmpty() const { return m_kind == Kind::Empty; }
    constexpr bool hasValue() const { return m_kind == Kind::Value; }
    // Meaningful only when hasValue().
    constexpr Number value() const { return m_value; }

    friend constexpr bool operator==(const Entry&, const Entry&) = default;

private:
    constexpr Entry(Kind kind, Number value)
        : m_kind(kind)
        , m_value(value) {}

    Kind m_kind = Kind::Empty;
    Number m_value = 0;
};

// A value is optional blanks, an optional sign, ASCII digits and optional blanks, from -32768
// to 32767. Any other non-empty text, blanks alone included, is invalid.
Entry EntryValue(std::string_view text);

// The values of entries that a roll needs all of, in order; nothing when any of them is empty
// or invalid, in which case the roll does not happen.
std::optional<std::vector<Number>> RequiredEntries(std::span<const std::string_view> texts);

} // namespace dice
