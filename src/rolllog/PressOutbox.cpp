/*
 * Finds the presses in a log that still wait to be posted to a destination and hands them out one
 * at a time, oldest first. The file is opened on first need and read only; what has been delivered
 * is marked elsewhere, and a press is offered again until then. For each destination a position is
 * remembered, which next moves forward and waiting counts from. The presses themselves are read
 * through a LogReader on the same path.
 */
#include "PressOutbox.h"

#include "PostList.h"
#include "SqliteFile.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

// Qt keeps connections by name for the whole program, so each outbox makes a name of its own.
PressOutbox::PressOutbox(QString path)
    : m_path(std::move(path))
    , m_connection(QStringLiteral("rolllog-outbox-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_reader(m_path) {}

PressOutbox::~PressOutbox() {
    sqlitefile::closeConnection(m_connection);
}

// A failed try is not remembered: each call tries again, so an outbox made before its log begins
// to work once the file is there.
bool PressOutbox::ensureOpen() {
    if (m_open) {
        return true;
    }
    // The writer makes the log and brings it up to date; the outbox never makes a file.
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile() || sqlitefile::isLinked(m_path)) {
        return false;
    }
    // An earlier try may have left the connection registered; it is used again, since adding the
    // same name twice would replace it with a warning.
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
                          ? QSqlDatabase::database(m_connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // Read-only: every write of the log is its writer's.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        return false;
    }
    QSqlQuery q(db);
    // A log not yet brought up to date lacks this column and the queries below would fail on it.
    // It is closed again and looked at anew on the next call.
    m_open =
        q.exec(QStringLiteral("SELECT 1 FROM pragma_table_info('press') WHERE name = 'post_to'")) &&
        q.next();
    if (!m_open) {
        db.close();
    }
    return m_open;
}

std::optional<PressOutbox::Post> PressOutbox::next(const QString& destination) {
    if (!ensureOpen()) {
        return std::nullopt;
    }
    // Posts are delivered in press order: the search goes on from the last one found.
    qint64& after = m_after[destination];
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT id, post_txn FROM press WHERE id > ? AND"
                             " instr(post_to, ?) > 0 ORDER BY id LIMIT 1"));
    q.addBindValue(after);
    q.addBindValue(postlist::text({destination}));
    if (!q.exec() || !q.next()) {
        return std::nullopt;
    }
    const qint64 id = q.value(0).toLongLong();
    // The same press and destination give the same name at every try, while two destinations of
    // one press get different ones.
    const QString txn = q.value(1).toString() + u'.' + destination;
    q.finish();
    // Not past it: the post is found again until it is marked.
    after = id - 1;
    std::vector<LogReader::Full> presses = m_reader.presses({id});
    if (presses.empty()) {
        return std::nullopt;
    }
    return Post{std::move(presses.front()), txn};
}

int PressOutbox::waiting(const QString& destination) {
    if (!ensureOpen()) {
        return 0;
    }
    // Starts from the position next keeps, so a press handed out but not yet marked is still
    // counted.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT count(*) FROM press WHERE id > ? AND instr(post_to, ?) > 0"));
    q.addBindValue(m_after[destination]);
    q.addBindValue(postlist::text({destination}));
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

// Goes through the reader alone, so it needs neither ensureOpen nor a destination.
std::optional<LogReader::Full> PressOutbox::newest() {
    const LogReader::Bounds bounds = m_reader.bounds();
    if (bounds.empty()) {
        return std::nullopt;
    }
    std::vector<LogReader::Full> presses = m_reader.presses({bounds.newest});
    return presses.empty() ? std::nullopt : std::optional(std::move(presses.front()));
}
