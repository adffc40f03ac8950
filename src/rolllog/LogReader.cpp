#include "LogReader.h"

#include "DiceBlob.h"
#include "PostList.h"
#include "SqliteFile.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

namespace {

const QString Columns = QStringLiteral(
    "id, at, window, test, entries, outcome, all_ones, reroll_of, shown_entries, shown_result,");
// A log of an older version, not yet brought up to date by a writer, has no posts.
const QString PostColumns = QStringLiteral(" posted_to, post_to");
const QString NoPostColumns = QStringLiteral(" NULL, NULL");
constexpr int ColumnCount = 12;

LoggedPress pressAt(const QSqlQuery& q) {
    LoggedPress press;
    press.id = q.value(0).toLongLong();
    press.at = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs);
    press.window = q.value(2).toString();
    press.test = q.value(3).toString();
    press.entries = QJsonDocument::fromJson(q.value(4).toByteArray()).object();
    press.outcome = QJsonDocument::fromJson(q.value(5).toByteArray()).object();
    press.everyOneAOne = q.value(6).toBool();
    if (!q.value(7).isNull()) {
        press.rerollOf = q.value(7).toLongLong();
    }
    press.shownEntries = q.value(8).toString();
    press.shownResult = q.value(9).toString();
    press.postsDelivered = postlist::count(q.value(10).toString());
    press.postsWaiting = postlist::count(q.value(11).toString());
    return press;
}

std::vector<LoggedDice> diceAt(const QSqlQuery& q, int labels) {
    auto groups = diceblob::decode(q.value(labels + 1).toByteArray(),
                                   q.value(labels).toString().split(u'\n'));
    return groups ? std::move(*groups) : std::vector<LoggedDice>{};
}

} // namespace

LogReader::LogReader(QString path)
    : m_path(std::move(path))
    , m_connection(QStringLiteral("rolllog-reader-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

LogReader::~LogReader() {
    sqlitefile::closeConnection(m_connection);
}

bool LogReader::ensureOpen() {
    if (m_open) {
        return true;
    }
    // Opening a missing file would make one.
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile() || sqlitefile::isLinked(m_path)) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
                          ? QSqlDatabase::database(m_connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
    m_open = db.open();
    if (m_open) {
        QSqlQuery q(db);
        m_hasPosts = q.exec(QStringLiteral(
                         "SELECT 1 FROM pragma_table_info('press') WHERE name = 'post_to'")) &&
                     q.next();
    }
    return m_open;
}

QString LogReader::columns() const {
    return Columns + (m_hasPosts ? PostColumns : NoPostColumns);
}

LogReader::Bounds LogReader::bounds() {
    if (!ensureOpen()) {
        return {};
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT min(id), max(id) FROM press")) || !q.next() ||
        q.value(1).isNull()) {
        return {};
    }
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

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

std::vector<LogReader::Full> LogReader::batch(qint64 after, int count) {
    return select<Full>(
        QStringLiteral(", labels, dice FROM press WHERE id > ? ORDER BY id LIMIT ?"),
        {after, count}, [](const QSqlQuery& q) {
            return Full{pressAt(q), diceAt(q, ColumnCount)};
        });
}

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
            presses.push_back({pressAt(q), diceAt(q, ColumnCount)});
        }
        q.finish();
    }
    return presses;
}

namespace {

LogReader::Packed packedAt(const QSqlQuery& q) {
    return {pressAt(q), q.value(ColumnCount).toString().split(u'\n'),
            q.value(ColumnCount + 1).toByteArray()};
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
        while (read < bytes && q.next()) {
            presses.push_back(packedAt(q));
            read += presses.back().dice.size();
        }
    }
    return presses;
}

std::vector<LogReader::Packed> LogReader::packedPresses(const std::vector<qint64>& ids,
                                                        std::size_t& next, qint64 bytes) {
    std::vector<Packed> presses;
    if (!ensureOpen()) {
        next = ids.size();
        return presses;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + columns() +
              QStringLiteral(", labels, dice FROM press WHERE id = ?"));
    qint64 read = 0;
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
    return diceAt(q, 0);
}
