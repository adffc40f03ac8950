#pragma once

#include "PressRecord.h"

#include <QDateTime>
#include <QString>

#include <chrono>

namespace statistics {

// A pause at least this long ends an evening.
inline constexpr std::chrono::hours EveningPause{6};

// Which presses the statistics look at: by time, and by window, character and test.
struct PressPick {
    enum class Span {
        // The presses after the log's last pause of EveningPause or more.
        Evening,
        // From from (included) to to (left out); an invalid end leaves that side open.
        Dates,
        Everything,
    };
    Span span = Span::Evening;
    QDateTime from;
    QDateTime to;
    // Empty for every one: a window's key (presskeys), a character's name, a test's key or a
    // character's named test's name.
    QString window;
    QString character;
    QString test;

    // Whether a press is picked by all but the evening, which depends on the presses before it.
    bool picks(const LoggedPress& press) const;
};

// Whether the time between two presses ends an evening.
bool EndsEvening(const QDateTime& before, const QDateTime& after);

// The test a press rolled, as a pick names it: a character's named test by its name, the
// Special window's by its key; empty for the Basic and Normal windows.
QString TestOf(const LoggedPress& press);

} // namespace statistics
