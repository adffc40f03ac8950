/*
 * Turns a character into indented JSON and back, checking each field on the way in. Reading hands
 * the caller's problem string to a reader that stores the first fault there and takes a non-empty
 * string to mean failure. That lets the code read several fields in a row and test once
 * afterwards. Values returned after a fault are only placeholders: a failed read gives no
 * character, so they go nowhere.
 */
#include "CharacterJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

const QString Format = QStringLiteral("kestrovane-character");
constexpr int Version = 1;

QJsonArray modifiersJson(const QList<Modifier>& modifiers) {
    QJsonArray array;
    for (const Modifier& m : modifiers) {
        array.append(QJsonObject{{"reason", m.reason}, {"value", m.value}, {"on", m.on}});
    }
    return array;
}

// Reads one field after another, and keeps the first thing wrong.
class Reader {
public:
    explicit Reader(QString& problem)
        : m_problem(problem) {}

    bool failed() const { return !m_problem.isEmpty(); }

    QString text(const QJsonObject& object, const char* key, const QString& where) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!value.isString()) {
            fail(
                CharacterJson::tr("%1: \"%2\" must be a text.").arg(where, QLatin1StringView(key)));
            return {};
        }
        const QString text = value.toString();
        // The length counts UTF-16 units: 200 pass and 201 fail. An overlong text is still
        // returned, but the failure makes read() drop the whole sheet.
        if (text.size() > characterlimits::NameLength) {
            fail(CharacterJson::tr("%1: \"%2\" is longer than %3 characters.")
                     .arg(where, QLatin1StringView(key))
                     .arg(characterlimits::NameLength));
        }
        return text;
    }

    int number(const QJsonObject& object, const char* key, int low, int high,
               const QString& where) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        const double n = value.toDouble();
        if (!value.isDouble() || std::floor(n) != n || n < low || n > high) {
            fail(CharacterJson::tr("%1: \"%2\" must be a whole number from %3 to %4.")
                     .arg(where, QLatin1StringView(key))
                     .arg(low)
                     .arg(high));
            return low;
        }
        return static_cast<int>(n);
    }

    bool flag(const QJsonObject& object, const char* key, const QString& where) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!value.isBool()) {
            fail(CharacterJson::tr("%1: \"%2\" must be true or false.")
                     .arg(where, QLatin1StringView(key)));
        }
        return value.toBool();
    }

    QJsonArray list(const QJsonObject& object, const char* key, int most, const QString& where) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!value.isArray()) {
            fail(
                CharacterJson::tr("%1: \"%2\" must be a list.").arg(where, QLatin1StringView(key)));
            return {};
        }
        const QJsonArray array = value.toArray();
        // An oversized list comes back empty, so the callers' loops do not walk through its
        // entries.
        if (array.size() > most) {
            fail(CharacterJson::tr("%1: \"%2\" has more than %3 entries.")
                     .arg(where, QLatin1StringView(key))
                     .arg(most));
            return {};
        }
        return array;
    }

    QJsonObject object(const QJsonValue& value, const QString& where) {
        if (!value.isObject()) {
            fail(CharacterJson::tr("%1 must be an object.").arg(where));
        }
        return value.toObject();
    }

    QList<Modifier> modifiers(const QJsonObject& object, const char* key, const QString& where) {
        QList<Modifier> modifiers;
        const QJsonArray array = list(object, key, characterlimits::Modifiers, where);
        for (qsizetype i = 0; i < array.size() && !failed(); ++i) {
            const QString at = CharacterJson::tr("%1, modifier %2").arg(where).arg(i + 1);
            const QJsonObject m = this->object(array[i], at);
            // Braced initialisers run left to right, so a modifier with two faults reports its
            // reason before its value. Their order must match the fields of Modifier.
            modifiers.append({text(m, "reason", at),
                              number(m, "value", -characterlimits::ModifierValue,
                                     characterlimits::ModifierValue, at),
                              flag(m, "on", at)});
        }
        return modifiers;
    }

private:
    // Later faults can follow from the first: a bad pool size yields 0, and a good "left" of 3
    // then fails against it. Keeping the first message names the real cause.
    void fail(const QString& problem) {
        if (m_problem.isEmpty()) {
            m_problem = problem;
        }
    }

    QString& m_problem;
};

} // namespace

// The id is left out because it belongs to the store's row, not to the sheet. No limit is checked
// here, so callers must keep the sheet within characterlimits or read() will refuse it.
QByteArray CharacterJson::write(const Character& c) {
    QJsonArray tests;
    for (const NamedTest& t : c.tests) {
        tests.append(QJsonObject{{"name", t.name},
                                 {"dice", t.dice},
                                 {"baseTarget", t.baseTarget},
                                 {"modifiers", modifiersJson(t.modifiers)}});
    }
    QJsonArray pools;
    for (const Pool& p : c.pools) {
        pools.append(QJsonObject{
            {"name", p.name}, {"size", p.size}, {"left", p.left}, {"perTurn", p.perTurn}});
    }
    const QJsonObject sheet{{"format", Format},
                            {"version", Version},
                            {"name", c.name},
                            {"reaction", c.reaction},
                            {"initiativeDice", c.initiativeDice},
                            {"standing", modifiersJson(c.standing)},
                            {"tests", tests},
                            {"pools", pools}};
    return QJsonDocument(sheet).toJson(QJsonDocument::Indented);
}

std::optional<Character> CharacterJson::read(const QByteArray& json, QString& problem) {
    // Text left from an earlier call would make the reader report failure at once.
    problem.clear();
    // Checked before parsing, so an oversized file costs no parse. Exactly 1048576 bytes is still
    // read.
    if (json.size() > MaxBytes) {
        problem = tr("The file is larger than %1 KiB.").arg(MaxBytes / 1024);
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        problem = tr("The file is not valid JSON at byte %1: %2.")
                      .arg(error.offset)
                      .arg(error.errorString());
        return std::nullopt;
    }
    Reader read(problem);
    const QString sheetName = tr("The character");
    // A top-level array becomes a null value here, so object() refuses it like any other wrong
    // shape.
    const QJsonObject sheet =
        read.object(document.isObject() ? QJsonValue(document.object()) : QJsonValue(), sheetName);
    if (read.failed()) {
        return std::nullopt;
    }
    if (sheet.value(QStringLiteral("format")).toString() != Format) {
        problem = tr("The file is not a Kestrovane character.");
        return std::nullopt;
    }
    // With Version at 1 the allowed range is 1 to 1, so a file of version 2 fails. The reader's
    // range message is then replaced by one that tells the player more.
    if (read.number(sheet, "version", 1, Version, sheetName); read.failed()) {
        problem = tr("The file was written by a newer version of this program.");
        return std::nullopt;
    }
    Character c;
    c.name = read.text(sheet, "name", sheetName);
    c.reaction = read.number(sheet, "reaction", 0, characterlimits::Reaction, sheetName);
    c.initiativeDice =
        read.number(sheet, "initiativeDice", 0, characterlimits::InitiativeDice, sheetName);
    c.standing = read.modifiers(sheet, "standing", sheetName);
    const QJsonArray tests = read.list(sheet, "tests", characterlimits::Tests, sheetName);
    for (qsizetype i = 0; i < tests.size() && !read.failed(); ++i) {
        const QString at = tr("Test %1").arg(i + 1);
        const QJsonObject t = read.object(tests[i], at);
        NamedTest test;
        test.name = read.text(t, "name", at);
        test.dice = read.number(t, "dice", 0, characterlimits::Dice, at);
        test.baseTarget = read.number(t, "baseTarget", 2, characterlimits::Target, at);
        test.modifiers = read.modifiers(t, "modifiers", at);
        c.tests.append(test);
    }
    const QJsonArray pools = read.list(sheet, "pools", characterlimits::Pools, sheetName);
    for (qsizetype i = 0; i < pools.size() && !read.failed(); ++i) {
        const QString at = tr("Pool %1").arg(i + 1);
        const QJsonObject p = read.object(pools[i], at);
        Pool pool;
        pool.name = read.text(p, "name", at);
        pool.size = read.number(p, "size", 0, characterlimits::PoolSize, at);
        // The size just read is the upper limit, so it must be read first: with size 6, a "left"
        // of 6 passes and 7 is refused.
        pool.left = read.number(p, "left", 0, pool.size, at);
        pool.perTurn = read.flag(p, "perTurn", at);
        c.pools.append(pool);
    }
    if (read.failed()) {
        return std::nullopt;
    }
    // A name of spaces alone is refused, but the name returned keeps any spaces around it.
    if (c.name.trimmed().isEmpty()) {
        problem = tr("The character has no name.");
        return std::nullopt;
    }
    return c;
}
