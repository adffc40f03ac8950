/*
 * Decides whether one logged press fits a pick's dates, window, character and test, and whether
 * the gap between two presses closes an evening. picks sees a single press, so it lets the Evening
 * span through untested.
 */
#include "PressPick.h"

namespace statistics {

bool EndsEvening(const QDateTime& before, const QDateTime& after) {
    if (!before.isValid() || !after.isValid()) {
        return false;
    }
    // msecsTo is negative when after is the earlier time, so a clock set back ends no evening; a
    // pause of exactly six hours does.
    const auto pause = std::chrono::milliseconds(before.msecsTo(after));
    return pause >= EveningPause;
}

QString TestOf(const LoggedPress& press) {
    if (press.window == QLatin1StringView(presskeys::Character) &&
        press.test == QLatin1StringView(presskeys::NamedTest)) {
        return press.entries.value(QStringLiteral("test")).toString();
    }
    return press.test;
}

bool PressPick::picks(const LoggedPress& press) const {
    if (span == Span::Dates &&
        ((from.isValid() && press.at < from) || (to.isValid() && press.at >= to))) {
        return false;
    }
    if (!window.isEmpty() && press.window != window) {
        return false;
    }
    // A press whose facts hold no character text reads as an empty string here and so fails a pick
    // that names one.
    if (!character.isEmpty() &&
        press.entries.value(QStringLiteral("character")).toString() != character) {
        return false;
    }
    return test.isEmpty() || TestOf(press) == test;
}

} // namespace statistics
