/*
 * Turns rows of the log's press table into presses, with their dice where a caller needs them,
 * reading older tables that lack the post and re-roll columns as well. Each query first goes
 * through ensureOpen, which opens the connection on demand and notes which of those columns exist;
 * columns() then builds a SELECT list whose positions are the same for every version. The row
 * helpers depend on those positions: readPress checks a row and refuses it whole, pressAt puts an
 * unreadable press in its place, and fullAt and packedAt add the dice, decoded or as stored. A
 * file that cannot be opened and a query that fails both give an empty result, just as a log
 * without presses does.
 */
#include "LogReader.h"

#include "DiceBlob.h"
#include "PostList.h"
#include "SqliteFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// readPress takes these by position, 0 to 9, so a change of order here must be made there too. The
// trailing comma lets the post columns follow directly.
const QString Columns = QStringLiteral(
    "id, at, window, test, entries, outcome, all_ones, reroll_of, shown_entries, shown_result,");
// A log of an older version, not yet brought up to date by a writer, has no posts.
const QString PostColumns = QStringLiteral(" posted_to, post_to,");
// Two NULLs hold positions 10 and 11, so that the re-roll flag stays at 12 in an old log too.
const QString NoPostColumns = QStringLiteral(" NULL, NULL,");
// A log not yet brought up to date knows a re-roll by the press it names alone.
const QString RerollColumn = QStringLiteral(" reroll");
// The comparison gives the integer 0 or 1, which is the form readPress asks of the stored flag.
const QString NoRerollColumn = QStringLiteral(" reroll_of IS NOT NULL");
// Ten columns, two for posts and one for the re-roll flag. Counting from 0, a query that appends
// labels and dice finds them at 13 and 14.
constexpr int ColumnCount = 13;

// Every number in the facts is one a double holds exactly, so that words and sums made of it
// never overflow; anything else is not a fact this program wrote.
bool factsFit(const QJsonValue& value) {
    if (value.isDouble()) {
        return std::abs(value.toDouble()) <= LogReader::MaxNumber;
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::all_of(array.begin(), array.end(),
                           [](const QJsonValue& v) { return factsFit(v); });
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        return std::all_of(object.begin(), object.end(),
                           [](const QJsonValue& v) { return factsFit(v); });
    }
    // Texts, booleans and nulls hold no number to bound.
    return true;
}

// Gives nothing unless the value is a JSON object whose numbers all fit. A NULL column becomes an
// empty byte array, which does not parse, so it is refused as well.
std::optional<QJsonObject> factsOf(const QVariant& stored) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(stored.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !factsFit(document.object())) {
        return std::nullopt;
    }
    return document.object();
}

// A re-roll names an earlier press.
bool rerollFits(const QVariant& rerollOf, qint64 id) {
    // For press 5 a stored 1 to 4 passes, while 0, 5 and the text "3" do not. NULL passes: the
    // press names no other.
    return rerollOf.isNull() || (rerollOf.typeId() == QMetaType::LongLong &&
                                 rerollOf.toLongLong() >= 1 && rerollOf.toLongLong() < id);
}

// The press as its row holds it; nothing where a value is not one this program writes (a
// number out of range, a value of another type).
std::optional<LoggedPress> readPress(const QSqlQuery& q) {
    LoggedPress press;
    press.id = q.value(0).toLongLong();
    // A time that does not parse leaves an invalid date here; it does not make the press
    // unreadable.
    press.at = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs);
    press.window = q.value(2).toString();
    press.test = q.value(3).toString();
    const auto entries = factsOf(q.value(4));
    const auto outcome = factsOf(q.value(5));
    const QVariant rerollOf = q.value(7);
    if (!entries || !outcome || !rerollFits(rerollOf, press.id)) {
        return std::nullopt;
    }
    press.entries = *entries;
    press.outcome = *outcome;
    press.everyOneAOne = q.value(6).toBool();
    if (!rerollOf.isNull()) {
        press.rerollOf = rerollOf.toLongLong();
    }
    press.shownEntries = q.value(8).toString();
    press.shownResult = q.value(9).toString();
    press.postsDelivered = postlist::count(q.value(10).toString());
    press.postsWaiting = postlist::count(q.value(11).toString());
    const QVariant reroll = q.value(12);
    const qint64 rerollFlag = reroll.toLongLong();
    // The flag must be an integer 0 or 1, and a press that names an earlier one must have 1. A
    // flag of 1 with no press named is accepted: the writer stores that for a re-roll when it
    // knows no earlier press in its lane.
    if (reroll.typeId() != QMetaType::LongLong || (rerollFlag != 0 && rerollFlag != 1) ||
        (press.rerollOf && rerollFlag != 1)) {
        return std::nullopt;
    }
    press.reroll = rerollFlag == 1;
    return press;
}

// The time a press was kept, read straight where it has the shape the log writes
// (2027-01-03T21:04:05.678Z), a quarter of the cost of a whole log's read through fromString;
// any other shape, as an old log's, through fromString.
QDateTime timeOf(const QString& text) {
    constexpr int Shape = 24;
    const auto digits = [&text](int from, int count, int& value) {
        value = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') {
                return false;
            }
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    // The length is tested first, so that the indexing after it, in digits too, stays inside the
    // text.
    if (text.size() == Shape && text[4] == u'-' && text[7] == u'-' && text[10] == u'T' &&
        text[13] == u':' && text[16] == u':' && text[19] == u'.' && text[23] == u'Z' &&
        digits(0, 4, year) && digits(5, 2, month) && digits(8, 2, day) && digits(11, 2, hour) &&
        digits(14, 2, minute) && digits(17, 2, second) && digits(20, 3, ms)) {
        const QDate date(year, month, day);
        const QTime time(hour, minute, second, ms);
        // Digits in the right places can still make no date, such as month 13; those go on to
        // fromString like any other shape.
        if (date.isValid() && time.isValid()) {
            return QDateTime(date, time, Qt::UTC);
        }
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// The press, or where it cannot be read, the press told as unreadable: nothing of it is taken
// for a fact.
LoggedPress pressAt(const QSqlQuery& q) {
    if (auto press = readPress(q)) {
        return std::move(*press);
    }
    LoggedPress press;
    press.id = q.value(0).toLongLong();
    press.at = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs);
    press.window = q.value(2).toString();
    press.test = q.value(3).toString();
    return LogReader::unreadable(press);
}

// labels is the position of the labels column, and the dice must be selected right after it.
std::optional<std::vector<LoggedDice>> diceAt(const QSqlQuery& q, int labels) {
    const QByteArray blob = q.value(labels + 1).toByteArray();
    return diceblob::decode(blob, diceblob::labelsIn(q.value(labels).toString(), blob));
}

// Its dice too, where they can be read: dice that cannot be are refused alone, as a view's
// page, which reads none, shows the press. An unreadable press gives none.
LogReader::Full fullAt(const QSqlQuery& q) {
    auto press = readPress(q);
    if (!press) {
        // pressAt reads the row again, fails the same way and returns the press told as
        // unreadable.
        return {pressAt(q), {}};
    }
    auto dice = diceAt(q, ColumnCount);
    return {std::move(*press), dice ? std::move(*dice) : std::vector<LoggedDice>{}};
}

} // namespace

// Qt keeps connections in one register by name for the whole program, so a random name lets
// several readers be open at once. Nothing is opened yet.
LogReader::LogReader(QString path)
    : m_path(std::move(path))
    , m_connection(QStringLiteral("rolllog-reader-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

LogReader::~LogReader() {
    sqlitefile::closeConnection(m_connection);
}

// A failure is not remembered: the next call tries again, so a log created later is found by the
// same reader. Once open, the connection is kept until the reader is destroyed.
bool LogReader::ensureOpen() {
    if (m_open) {
        return true;
    }
    // Opening a missing file would make one.
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile() || sqlitefile::isLinked(m_path)) {
        return false;
    }
    // An attempt that failed to open has already registered the name, so it is taken up again
    // rather than added twice. The false keeps database() from opening it before the options are
    // set.
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
                          ? QSqlDatabase::database(m_connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
    m_open = db.open();
    if (m_open) {
        QSqlQuery q(db);
        // Asked once, on opening, and kept for the reader's life. A query that fails counts as a
        // missing column.
        m_hasPosts = q.exec(QStringLiteral(
                         "SELECT 1 FROM pragma_table_info('press') WHERE name = 'post_to'")) &&
                     q.next();
        q.finish();
        m_hasReroll = q.exec(QStringLiteral(
                          "SELECT 1 FROM pragma_table_info('press') WHERE name = 'reroll'")) &&
                      q.next();
    }
    return m_open;
}

QString LogReader::columns() const {
    return Columns + (m_hasPosts ? PostColumns : NoPostColumns) +
           (m_hasReroll ? RerollColumn : NoRerollColumn);
}

LogReader::Bounds LogReader::bounds() {
    if (!ensureOpen()) {
        return {};
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Ids this program gives, from 1 up; the span a view can hold.
    q.prepare(QStringLiteral("SELECT min(id), max(id) FROM press WHERE id BETWEEN 1 AND ?"));
    q.addBindValue(MaxNumber);
    // An aggregate gives one row even when no id matches, so an empty log shows as a NULL maximum,
    // not as a missing row.
    if (!q.exec() || !q.next() || q.value(1).isNull()) {
        return {};
    }
    const qint64 newest = q.value(1).toLongLong();
    // Drops the oldest ids when the span is too wide for an int. With ids 1 to 3000000000, oldest
    // becomes 852516354, which makes the count exactly 2147483647. The count is of ids, so gaps
    // left by deleted presses are in it.
    return {std::max(q.value(0).toLongLong(), newest - MaxSpan + 1), newest};
}

// from is whatever follows the thirteen columns, and may begin with a comma and further columns.
// read turns the current row into a Row and must not step the query itself.
template <typename Row, typename Read>
std::vector<Row> LogReader::select(const QString& from, std::initializer_list<QVariant> values,
                                   Read read) {
    std::vector<Row> rows;
    if (!ensureOpen()) {
        return rows;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + columns() + from);
    for (const QVariant& value : values) {
        q.addBindValue(value);
    }
    if (q.exec()) {
        while (q.next()) {
            rows.push_back(read(q));
        }
    }
    return rows;
}

std::vector<LoggedPress> LogReader::page(qint64 newest, int count) {
    return select<LoggedPress>(QStringLiteral(" FROM press WHERE id <= ? ORDER BY id DESC LIMIT ?"),
                               {newest, count}, pressAt);
}

// after is exclusive: passing the last id received continues the walk, and gaps in the ids do no
// harm.
std::vector<LogReader::Full> LogReader::batch(qint64 after, int count) {
    return select<Full>(
        QStringLiteral(", labels, dice FROM press WHERE id > ? ORDER BY id LIMIT ?"),
        {after, count}, fullAt);
}

// Has a column order of its own, with labels at 6, dice at 7 and the re-roll flag at 8, so
// readPress cannot be used on its rows.
std::vector<LogReader::Full> LogReader::factsBatch(qint64 after, int count) {
    std::vector<Full> rows;
    if (!ensureOpen()) {
        return rows;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id, at, window, test, entries, reroll_of, labels, dice,") +
              (m_hasReroll ? RerollColumn : NoRerollColumn) +
              QStringLiteral(" FROM press WHERE id > ? ORDER BY id LIMIT ?"));
    q.addBindValue(after);
    q.addBindValue(count);
    if (q.exec()) {
        while (q.next()) {
            Full row;
            row.press.id = q.value(0).toLongLong();
            row.press.at = timeOf(q.value(1).toString());
            row.press.window = q.value(2).toString();
            row.press.test = q.value(3).toString();
            // Read by the rules of a full batch: an unreadable press is told as such.
            const auto entries = factsOf(q.value(4));
            const QVariant rerollOf = q.value(5);
            if (!entries || !rerollFits(rerollOf, row.press.id)) {
                // unreadable carries over only the id, time, window and test, so those must be set
                // before this point. The row keeps its place, without dice.
                row.press = unreadable(row.press);
                rows.push_back(std::move(row));
                continue;
            }
            row.press.entries = *entries;
            if (!rerollOf.isNull()) {
                row.press.rerollOf = rerollOf.toLongLong();
            }
            row.press.reroll = q.value(8).toLongLong() == 1;
            if (auto dice = diceAt(q, 6)) {
                row.dice = std::move(*dice);
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The query is prepared once and run for each id in turn. Ids not in the log are left out, so the
// result may be shorter than ids and cannot be matched to it by index.
std::vector<LogReader::Full> LogReader::presses(const std::vector<qint64>& ids) {
    std::vector<Full> presses;
    if (!ensureOpen()) {
        return presses;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + columns() +
              QStringLiteral(", labels, dice FROM press WHERE id = ?"));
    for (const qint64 id : ids) {
        q.bindValue(0, id);
        if (q.exec() && q.next()) {
            presses.push_back(fullAt(q));
        }
        q.finish();
    }
    return presses;
}

namespace {

// An unreadable press gives no dice, as fullAt gives none.
LogReader::Packed packedAt(const QSqlQuery& q) {
    auto press = readPress(q);
    if (!press) {
        return {pressAt(q), {}, {}};
    }
    const QByteArray blob = q.value(ColumnCount + 1).toByteArray();
    return {std::move(*press), diceblob::labelsIn(q.value(ColumnCount).toString(), blob), blob};
}

} // namespace

std::vector<LogReader::Packed> LogReader::packedBatch(qint64 after, int count, qint64 bytes) {
    std::vector<Packed> presses;
    if (!ensureOpen()) {
        return presses;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + columns() +
              QStringLiteral(", labels, dice FROM press WHERE id > ? ORDER BY id LIMIT ?"));
    q.addBindValue(after);
    q.addBindValue(count);
    qint64 read = 0;
    // SQLite steps a row at a time: the rows past the budget are never read.
    if (q.exec()) {
        // The budget is tested before the next row is stepped to, so the press that crosses it is
        // still returned. With bytes at 100 and dice of 60 each, two presses come back, 120 bytes
        // in all.
        while (read < bytes && q.next()) {
            presses.push_back(packedAt(q));
            // Only the dice count towards the budget; a press without any adds nothing, and then
            // count alone is the limit.
            read += presses.back().dice.size();
        }
    }
    return presses;
}

std::vector<LogReader::Packed> LogReader::packedPresses(const std::vector<qint64>& ids,
                                                        std::size_t& next, qint64 bytes) {
    std::vector<Packed> presses;
    if (!ensureOpen()) {
        // Moves next to the end, so that a caller looping until every id is read stops when the
        // log cannot be opened.
        next = ids.size();
        return presses;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + columns() +
              QStringLiteral(", labels, dice FROM press WHERE id = ?"));
    qint64 read = 0;
    // next moves past a missing id too, which costs nothing of the budget. While bytes is above
    // zero, an empty result therefore means that the ids are used up.
    for (; next < ids.size() && read < bytes; ++next) {
        q.bindValue(0, ids[next]);
        if (q.exec() && q.next()) {
            presses.push_back(packedAt(q));
            read += presses.back().dice.size();
        }
        q.finish();
    }
    return presses;
}

std::vector<LoggedDice> LogReader::dice(qint64 id) {
    if (!ensureOpen()) {
        return {};
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT labels, dice FROM press WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        return {};
    }
    auto dice = diceAt(q, 0);
    // A missing press, dice that cannot be decoded and a press without dice all give the same
    // empty list.
    return dice ? std::move(*dice) : std::vector<LoggedDice>{};
}

LoggedPress LogReader::unreadable(const LoggedPress& press) {
    LoggedPress told;
    told.id = press.id;
    told.at = press.at;
    told.window = press.window;
    told.test = press.test;
    told.shownEntries = QStringLiteral(" ");
    told.shownResult = tr("This press could not be read.");
    return told;
}

int LogReader::postsWaiting() {
    // m_hasPosts means something only after ensureOpen, hence the order. Without the column the
    // log has no posts to wait for.
    if (!ensureOpen() || !m_hasPosts) {
        return 0;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    int count = 0;
    // The writer replaces a delivered or dropped destination with a space, so a finished list is
    // all blanks and trims to nothing. NULL fails the comparison and is left out too.
    if (q.exec(QStringLiteral("SELECT post_to FROM press WHERE trim(post_to) != ''"))) {
        while (q.next()) {
            count += postlist::count(q.value(0).toString());
        }
    }
    return count;
}
