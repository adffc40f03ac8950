/*
 * Saves work the log has not yet written as lines of JSON, and reads it back in the same order.
 * Each line is an object with one key, press, forget or clear: lineOf() writes it, and entryOf()
 * chooses by that key how to read it. Reading is strict, and one line that does not fit has the
 * whole file reported as damaged, with no entries given back. The two directions must therefore
 * change together: a key added in pressObject() also has to be read and counted in pressOf().
 */
#include "WaitingPresses.h"

#include "DiceBlob.h"
#include "SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

namespace waitingpresses {

namespace {

// A line holds one press: the largest press's dice, about 1 MiB in base64, and its facts.
constexpr qint64 MaxLineBytes = 4 * 1024 * 1024;
// Far more than a player presses while another program holds the log.
constexpr qsizetype MaxEntries = 1'000'000;
// Ids are written as doubles, which hold every whole number only up to 2^53; past that,
// neighbouring ids would become the same number.
constexpr double LargestId = 9007199254740992.0;

std::optional<qint64> idOf(const QJsonValue& value) {
    const double id = value.toDouble(-1);
    // Only a whole number from 0 to LargestId is an id: 12 passes, while 12.5, -3 and the text
    // "12" are refused.
    if (!value.isDouble() || id < 0 || id > LargestId || id != std::floor(id)) {
        return std::nullopt;
    }
    return static_cast<qint64>(id);
}

QJsonObject pressObject(const Entry& entry) {
    const PressRow& row = entry.row;
    // entries and outcome are already JSON text and go in as strings, not as nested objects. The
    // dice are raw bytes, which JSON cannot hold, hence the base64.
    QJsonObject press{{QStringLiteral("at"), row.at},
                      {QStringLiteral("window"), row.window},
                      {QStringLiteral("test"), row.test},
                      {QStringLiteral("entries"), row.entries},
                      {QStringLiteral("outcome"), row.outcome},
                      {QStringLiteral("allOnes"), row.everyOneAOne},
                      {QStringLiteral("reroll"), row.reroll},
                      {QStringLiteral("labels"), row.labels},
                      {QStringLiteral("dice"), QString::fromLatin1(row.dice.toBase64())},
                      {QStringLiteral("postTo"), QJsonArray::fromStringList(row.postTo)}};
    // Left out altogether when there is none, so a press has ten keys, or eleven with this one.
    if (entry.rerollOf) {
        press.insert(QStringLiteral("rerollOf"), static_cast<double>(*entry.rerollOf));
    }
    return press;
}

QByteArray lineOf(const Entry& entry) {
    QJsonObject line;
    switch (entry.kind) {
    case Entry::Kind::Press:
        line.insert(QStringLiteral("press"), pressObject(entry));
        break;
    case Entry::Kind::Forget:
        // One window's test, or every one (a row without a window).
        if (entry.row.window.isNull()) {
            line.insert(QStringLiteral("forget"), true);
        } else {
            line.insert(QStringLiteral("forget"),
                        QJsonObject{{QStringLiteral("window"), entry.row.window},
                                    {QStringLiteral("test"), entry.row.test}});
        }
        break;
    case Entry::Kind::Clear: {
        QJsonArray ids;
        for (const qint64 id : entry.ids) {
            ids.append(static_cast<double>(id));
        }
        line.insert(QStringLiteral("clear"),
                    QJsonObject{{QStringLiteral("upTo"), static_cast<double>(entry.upTo)},
                                {QStringLiteral("ids"), ids}});
        break;
    }
    }
    // The compact form has no line breaks and escapes those inside texts, so one entry is always
    // one line. The closing newline is what shows read() that the line is whole.
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<Entry> pressOf(const QJsonObject& press) {
    // Tells a key that is missing or of another type, which refuses the press, from an empty text,
    // which is allowed: a window without tests has an empty test.
    const auto text = [&press](const char* key) -> std::optional<QString> {
        const QJsonValue value = press.value(QLatin1StringView(key));
        return value.isString() ? std::optional(value.toString()) : std::nullopt;
    };
    const auto flag = [&press](const char* key) -> std::optional<bool> {
        const QJsonValue value = press.value(QLatin1StringView(key));
        return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
    };
    const auto at = text("at"), window = text("window"), test = text("test"),
               entries = text("entries"), outcome = text("outcome"), labels = text("labels"),
               dice = text("dice");
    const auto allOnes = flag("allOnes"), reroll = flag("reroll");
    const QJsonValue postTo = press.value(QLatin1StringView("postTo"));
    if (!at || !window || !test || !entries || !outcome || !labels || !dice || !allOnes ||
        !reroll || !postTo.isArray()) {
        return std::nullopt;
    }
    // The facts are JSON objects, as the log's rows hold them.
    for (const QString& facts : {*entries, *outcome}) {
        if (!QJsonDocument::fromJson(facts.toUtf8()).isObject()) {
            return std::nullopt;
        }
    }
    // By default the decoder skips characters that are not base64 and would return altered dice;
    // with this option it fails instead.
    const auto decoded =
        QByteArray::fromBase64Encoding(dice->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    Entry entry;
    // A file left by an earlier version holds its labels as that version wrote them.
    entry.row = {*at,      *window,  *test,   *entries,
                 *outcome, *allOnes, *reroll, diceblob::labelsUpToDate(*labels, *decoded),
                 *decoded, {}};
    for (const QJsonValue& destination : postTo.toArray()) {
        // One name that does not fit refuses the whole press, rather than keeping it with a post
        // missing.
        if (!destination.isString() || destination.toString().isEmpty() ||
            destination.toString().contains(u' ')) {
            return std::nullopt;
        }
        entry.row.postTo << destination.toString();
    }
    // The ten required keys were found above, so a matching count proves that there is no key this
    // code does not know.
    const int known = 10 + (press.contains(QLatin1StringView("rerollOf")) ? 1 : 0);
    if (press.size() != known) {
        return std::nullopt;
    }
    if (press.contains(QLatin1StringView("rerollOf"))) {
        entry.rerollOf = idOf(press.value(QLatin1StringView("rerollOf")));
        if (!entry.rerollOf) {
            return std::nullopt;
        }
    }
    return entry;
}

std::optional<Entry> clearOf(const QJsonObject& clear) {
    const auto upTo = idOf(clear.value(QLatin1StringView("upTo")));
    const QJsonValue ids = clear.value(QLatin1StringView("ids"));
    // With both keys checked, a size of 2 rules out any other. One bad id refuses the whole Clear,
    // so it is never carried out in part.
    if (clear.size() != 2 || !upTo || !ids.isArray()) {
        return std::nullopt;
    }
    Entry entry{Entry::Kind::Clear, {}, {}, *upTo, {}};
    for (const QJsonValue& value : ids.toArray()) {
        const auto id = idOf(value);
        if (!id) {
            return std::nullopt;
        }
        entry.ids.push_back(*id);
    }
    return entry;
}

std::optional<Entry> entryOf(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        document.object().size() != 1) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    if (const QJsonValue press = object.value(QLatin1StringView("press")); press.isObject()) {
        return pressOf(press.toObject());
    }
    if (const QJsonValue clear = object.value(QLatin1StringView("clear")); clear.isObject()) {
        return clearOf(clear.toObject());
    }
    const QJsonValue forget = object.value(QLatin1StringView("forget"));
    // The row's window stays null, which is the form lineOf() writes as true.
    if (forget == QJsonValue(true)) {
        return Entry{Entry::Kind::Forget, {}, {}, 0, {}};
    }
    // toObject() gives an empty object for anything that is not one, so a missing or wrongly typed
    // forget fails the size check and ends as nullopt.
    if (const QJsonObject lane = forget.toObject();
        lane.size() == 2 && lane.value(QLatin1StringView("window")).isString() &&
        lane.value(QLatin1StringView("test")).isString()) {
        Entry entry{Entry::Kind::Forget, {}, {}, 0, {}};
        entry.row.window = lane.value(QLatin1StringView("window")).toString();
        entry.row.test = lane.value(QLatin1StringView("test")).toString();
        return entry;
    }
    return std::nullopt;
}

} // namespace

QString pathFor(const QString& log) {
    return log + QStringLiteral(".waiting.jsonl");
}

bool write(const QString& path, const std::vector<Entry>& entries) {
    if (!sqlitefile::makeFolder(QFileInfo(path).absolutePath())) {
        return false;
    }
    // A link there would have the presses written wherever it points.
    if (QFileInfo(path).isSymLink()) {
        sqlitefile::setAside(path);
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a run that ends
    // midway leaves the earlier file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // The presses are readable and writable by their owner only, set before the first line is
    // written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const Entry& entry : entries) {
        if (file.write(lineOf(entry)) < 0) {
            // After this commit() returns false and the earlier file stays, so a failed write is
            // reported by the return below. With no entries at all the file is committed empty,
            // and read() gives back an empty list.
            file.cancelWriting();
            break;
        }
    }
    return file.commit();
}

// There are three answers: the entries; nullopt with damaged false, when there is no file; and
// nullopt with damaged true, when there is something that cannot be used.
std::optional<std::vector<Entry>> read(const QString& path, bool& damaged) {
    damaged = false;
    const QFileInfo info(path);
    // exists() follows a link, so a link to nothing looks like no file; asking isSymLink() as well
    // has it reported as damaged below.
    if (!info.exists() && !info.isSymLink()) {
        return std::nullopt;
    }
    QFile file(path);
    if (info.isSymLink() || !info.isFile() || !file.open(QIODevice::ReadOnly)) {
        damaged = true;
        return std::nullopt;
    }
    std::vector<Entry> entries;
    while (!file.atEnd()) {
        // The extra byte leaves room for the newline after a line of the full length. A longer
        // line comes back cut, without its newline, and is refused like a last line that was only
        // half written.
        const QByteArray line = file.readLine(MaxLineBytes + 1);
        const auto entry = line.endsWith('\n') && qsizetype(entries.size()) < MaxEntries
                               ? entryOf(line)
                               : std::nullopt;
        if (!entry) {
            damaged = true;
            return std::nullopt;
        }
        entries.push_back(*entry);
    }
    return entries;
}

} // namespace waitingpresses
