/*
 * Words a logged press's facts in the language of the moment. entries() and result() first give
 * way to the text an old log kept as it was shown; otherwise the window and the test choose a
 * sentence, and number() and countOf() read the figures that fill it. result() takes its wording
 * from outcome() and wraps it with what a re-roll gained and with the mark for every die a 1.
 * Targets with modifiers go through targetWithSum(), which leaves the arithmetic to
 * dice::TargetWith. Nothing is kept between calls, so a change of language or locale shows at the
 * next one.
 */
#include "PressText.h"

#include "CharacterRules.h"
#include "PressFacts.h"

#include <QJsonArray>
#include <QLocale>

#include <algorithm>

namespace {

// A fact's number, where a whole number holds it; 0 past that.
qint64 number(const QJsonObject& facts, const char* name) {
    constexpr double Largest = 9007199254740992.0; // 2^53
    const double value = facts.value(QLatin1StringView(name)).toDouble();
    return value >= -Largest && value <= Largest ? static_cast<qint64>(value) : 0;
}

// Counts past an int's range are shown in figures; their plural is the many form.
int countOf(const QJsonObject& facts, const char* name) {
    // tr() takes its plural count as an int, so the value is clamped before it is narrowed:
    // 3,000,000,000 becomes 1,000,000,000 instead of wrapping to a negative count.
    return static_cast<int>(std::clamp<qint64>(number(facts, name), -1'000'000'000, 1'000'000'000));
}

} // namespace

QString PressText::window(const QString& window) {
    if (window == QLatin1StringView(presskeys::Basic)) {
        return tr("Basic Shadowrun Rolls");
    }
    if (window == QLatin1StringView(presskeys::Normal)) {
        return tr("Normal Dice Rolls");
    }
    if (window == QLatin1StringView(presskeys::Special)) {
        return tr("Special Shadowrun Rolls");
    }
    if (window == QLatin1StringView(presskeys::Character)) {
        return tr("Character");
    }
    // An old log's window that could not be recognised, as it was shown.
    return window;
}

// A test with no wording here comes back as it was stored, so an empty test stays empty.
QString PressText::test(const QString& test) {
    if (test == QLatin1StringView(presskeys::Opposed)) {
        return tr("Opposed Test");
    }
    if (test == QLatin1StringView(presskeys::Contest)) {
        return tr("Success Contest");
    }
    if (test == QLatin1StringView(presskeys::Open)) {
        return tr("Open Test");
    }
    if (test == QLatin1StringView(presskeys::Success)) {
        return tr("Success Test");
    }
    if (test == QLatin1StringView(presskeys::Initiative)) {
        return tr("Initiative");
    }
    return test;
}

QString PressText::windowAndTest(const LoggedPress& press) {
    // A character's press goes by the character's name and the test's.
    if (press.window == QLatin1StringView(presskeys::Character)) {
        const QString name = press.entries.value(QStringLiteral("character")).toString();
        // Both texts go into one arg() call, which fills %1 and %2 in a single pass. With chained
        // calls, a character's name that itself holds "%2" would have the test's name put inside
        // it. Where the entries name no test, the press's stored test stands in.
        return tr("%1: %2").arg(
            name, pressfacts::rollsInitiative(press.window, press.test, press.entries)
                      ? tr("Initiative")
                      : press.entries.value(QStringLiteral("test")).toString(press.test));
    }
    return press.test.isEmpty() ? window(press.window)
                                : tr("%1: %2").arg(window(press.window), test(press.test));
}

// The checks run from the particular to the general: the Normal window, the two-sided tests and a
// character's initiative have entries of their own, and what is left is worded by its dice, with a
// target where one was entered.
QString PressText::entries(const LoggedPress& press) {
    if (!press.shownEntries.isEmpty()) {
        return press.shownEntries;
    }
    const QJsonObject& e = press.entries;
    const QLocale locale;
    // Formats one entry by name with the locale's digits and separators; an entry that is not
    // there shows as 0.
    const auto n = [&](const char* name) { return locale.toString(number(e, name)); };
    if (press.window == QLatin1StringView(presskeys::Normal)) {
        QStringList kinds;
        for (auto it = e.begin(); it != e.end(); ++it) {
            // Counts of dice are keyed by their sides, as "d6": 4. The flag rerollMaximum fails
            // both checks, so it is not listed as a kind of die and is worded after the list
            // instead.
            if (it.key().startsWith(u'd') && it.value().isDouble()) {
                kinds << tr("%1: %2").arg(it.key(), locale.toString(it.value().toInteger()));
            }
        }
        // Ascending sides, as the window reads them.
        std::sort(kinds.begin(), kinds.end(), [](const QString& a, const QString& b) {
            // The object gives its keys in text order, where "d10" comes before "d4". The sides
            // are read back out of the worded text: "d10: 2" is cut at the colon to "d10", then to
            // 10. A translation of "%1: %2" therefore has to keep the key first, with a colon
            // straight after it.
            return a.section(u':', 0, 0).mid(1).toInt() < b.section(u':', 0, 0).mid(1).toInt();
        });
        QString text = kinds.join(tr(", "));
        if (e.value(QStringLiteral("rerollMaximum")).toBool()) {
            text = tr("%1, maximums rolled again").arg(text);
        }
        return text;
    }
    if (press.test == QLatin1StringView(presskeys::Opposed)) {
        return tr("Attribute 1: %1, attribute 2: %2").arg(n("attribute1"), n("attribute2"));
    }
    if (press.test == QLatin1StringView(presskeys::Contest)) {
        return tr("Attribute 1: %1, attribute 2: %2, target 1: %3, target 2: %4")
            .arg(n("attribute1"), n("attribute2"), n("target1"), n("target2"));
    }
    if (press.window == QLatin1StringView(presskeys::Character) &&
        pressfacts::rollsInitiative(press.window, press.test, press.entries)) {
        // tr() fills %Ln and picks the plural from the dice; arg() then fills the numbered places
        // that are left. The sentences below with a count work the same way.
        return tr("Reaction %1, %Ln dice", nullptr, countOf(e, "dice")).arg(n("reaction"));
    }
    if (e.contains(QStringLiteral("target"))) {
        const bool character = press.window == QLatin1StringView(presskeys::Character);
        return tr("%Ln dice, target %1", nullptr, countOf(e, "dice"))
            .arg(character ? characterTarget(e) : n("target"));
    }
    return tr("%Ln dice", nullptr, countOf(e, "dice"));
}

// The order of the checks matters: the Normal window and a character's named test are settled by
// window before press.test is compared, and initiative is tried with its passes before its plain
// total. Whatever none of them takes is worded as a count of successes.
QString PressText::outcome(const LoggedPress& press) {
    if (!press.shownResult.isEmpty()) {
        return press.shownResult;
    }
    const QJsonObject& o = press.outcome;
    const QLocale locale;
    const auto n = [&](const char* name) { return locale.toString(number(o, name)); };
    const auto count = [&](const char* name) { return countOf(o, name); };
    if (press.window == QLatin1StringView(presskeys::Normal)) {
        return tr("Overall total %1, highest %2").arg(n("total"), n("highest"));
    }
    const bool character = press.window == QLatin1StringView(presskeys::Character);
    const bool initiative = pressfacts::rollsInitiative(press.window, press.test, press.entries);
    if (character && !initiative) {
        const QString successes = tr("%Ln successes", nullptr, count("successes"));
        // One tr() call can agree with only one count, so the successes are worded first and then
        // set into the Karma phrase: 3 successes and a cost of 2 give "3 successes", then "3
        // successes for 2 Karma".
        return o.contains(QStringLiteral("karmaCost"))
                   ? tr("%1 for %Ln Karma", nullptr, count("karmaCost")).arg(successes)
                   : successes;
    }
    if (press.test == QLatin1StringView(presskeys::Opposed) ||
        press.test == QLatin1StringView(presskeys::Contest)) {
        // 0 stands for a tie, and both sides then share the one count in successes. Otherwise
        // successes belongs to the winner: winner 1, successes 4 and difference 2 give "Character
        // 1 wins with 4 successes, 2 more".
        const qint64 winner = number(o, "winner");
        if (winner == 0) {
            return tr("A tie at %Ln successes each", nullptr, count("successes"));
        }
        return tr("Character %1 wins with %Ln successes, %2 more", nullptr, count("successes"))
            .arg(locale.toString(winner), n("difference"));
    }
    if (press.test == QLatin1StringView(presskeys::Open)) {
        return tr("Highest die %1").arg(n("highest"));
    }
    // The list's presence decides, not its length: an empty list says that the character acts in
    // no pass, while facts without a list fall through to the plain total below.
    if (initiative && o.value(QStringLiteral("passes")).isArray()) {
        QStringList passes;
        for (const QJsonValue at : o.value(QStringLiteral("passes")).toArray()) {
            passes << locale.toString(static_cast<qint64>(at.toDouble()));
        }
        //: Initiative: "23 — acts at 23, 13, 3", as the Character window says it.
        return passes.isEmpty() ? tr("%1 \u2014 acts in no pass").arg(n("total"))
                                : tr("%1 \u2014 acts at %2").arg(n("total"), passes.join(tr(", ")));
    }
    if (initiative) {
        return tr("Total %1").arg(n("total"));
    }
    return tr("%Ln successes", nullptr, count("successes"));
}

QString PressText::result(const LoggedPress& press) {
    QString text = outcome(press);
    const QJsonObject& o = press.outcome;
    // The gain can be worked out only from facts, so a result kept as shown text takes the plain
    // "Re-roll:" mark below, as does a re-roll that has no successesBefore.
    if (press.rerollOf && press.shownResult.isEmpty() &&
        o.contains(QStringLiteral("successesBefore"))) {
        // What the re-roll gained, as the window said it.
        const qint64 after = number(o, "successes");
        // With 5 successes before and 9 after, the gain is 4. The lower clamp keeps a smaller
        // count afterwards from being worded as a negative gain.
        const int gained = static_cast<int>(
            std::clamp<qint64>(after - number(o, "successesBefore"), 0, 1'000'000'000));
        //: A re-roll: "4 more successes, 9 in all".
        const QString gain =
            tr("%Ln more successes, %1 in all", nullptr, gained).arg(QLocale().toString(after));
        text =
            o.contains(QStringLiteral("karmaCost"))
                ? tr("Re-roll for %Ln Karma: %1", nullptr, static_cast<int>(number(o, "karmaCost")))
                      .arg(gain)
                : tr("Re-roll: %1").arg(gain);
    } else if (press.rerollOf) {
        text = tr("Re-roll: %1").arg(text);
    }
    // Added last, so it closes whichever wording was chosen above, a re-roll's included.
    if (press.everyOneAOne) {
        text = tr("%1 (every one a 1)").arg(text);
    }
    return text;
}

QString PressText::characterTarget(const QJsonObject& entries) {
    const QJsonArray modifiers = entries.value(QStringLiteral("modifiers")).toArray();
    // Without a base or without modifiers there is no sum to show, so the stored target is given
    // alone. Otherwise the target is worked out again from base and modifiers, and the stored one
    // is not read.
    if (!entries.contains(QStringLiteral("base")) || modifiers.isEmpty()) {
        return QLocale().toString(number(entries, "target"));
    }
    std::vector<int> values;
    for (const QJsonValue m : modifiers) {
        values.push_back(m.toObject().value(QStringLiteral("value")).toInt());
    }
    return targetWithSum(static_cast<int>(number(entries, "base")), values);
}

QString PressText::modifierSum(int base, const std::vector<int>& modifiers) {
    const QLocale locale;
    QString sum = locale.toString(base);
    for (const int value : modifiers) {
        // The sign is part of the translated text, so only the size of the modifier is formatted:
        // 5 with -3 gives "5 − 3". It is widened before it is negated because the lowest int has
        // no positive counterpart in an int.
        sum += value < 0 ? tr(" \u2212 %1").arg(locale.toString(-static_cast<qint64>(value)))
                         : tr(" + %1").arg(locale.toString(value));
    }
    return sum;
}

QString PressText::targetWithSum(int base, const std::vector<int>& modifiers) {
    const dice::ModifiedTarget target = dice::TargetWith(base, modifiers);
    const QString number = QLocale().toString(target.target);
    const QString sum = modifierSum(base, modifiers);
    // bound tells which limit, if any, replaced the sum. In both limited wordings %2 stands twice,
    // for the limit and for the target, and one argument fills both because they are the same
    // number.
    switch (target.bound) {
    case dice::ModifiedTarget::Bound::Least:
        //: The sum fell below the least target: "4 − 6, never below 2: 2".
        return tr("%1, never below %2: %2").arg(sum, number);
    case dice::ModifiedTarget::Bound::Largest:
        //: The sum passed the largest target: "32000 + 1000, at most 32767: 32767".
        return tr("%1, at most %2: %2").arg(sum, number);
    case dice::ModifiedTarget::Bound::None:
        break;
    }
    //: The target number with its sum: "4 + 2 − 2 = 4".
    return modifiers.empty() ? number : tr("%1 = %2").arg(sum, number);
}

QString PressText::diceLabel(const QString& label) {
    if (label.isEmpty()) {
        return tr("Dice");
    }
    if (label == QStringLiteral("character1")) {
        return tr("Character 1");
    }
    if (label == QStringLiteral("character2")) {
        return tr("Character 2");
    }
    // Labels such as "d6" need no translation and are shown as they are stored.
    return label;
}

// The date follows the locale, but the time has a fixed 24-hour pattern, so the seconds show in
// every locale.
QString PressText::time(const QDateTime& at) {
    // To the second: presses at one table come seconds apart.
    const QDateTime local = at.toLocalTime();
    const QLocale locale;
    return locale.toString(local.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(local.time(), QStringLiteral("HH:mm:ss"));
}
