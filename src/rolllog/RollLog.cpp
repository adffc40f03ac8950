#include "RollLog.h"

#include "DiceBlob.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSettings>
#include <QSqlError>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <QThread>
#include <QUuid>
#include <QVariant>

namespace {

// SQLite's result codes, as the driver reports them.
enum SqliteCode {
    Perm = 3,
    Busy = 5,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26,
};

// How long a press waits for another program's press to the same file.
constexpr int BusyTimeoutMs = 5000;
// Large pages: the largest press's 256 KiB of dice take 4 pages of the journal, not 64.
constexpr int PageSize = 64 * 1024;
// The journal is copied into the file once it holds this much: some 30 of the largest presses.
constexpr qint64 CheckpointBytes = 8 * 1024 * 1024;

// The primary code of an extended one (SQLITE_IOERR_WRITE is SQLITE_IOERR | 3 << 8).
int codeOf(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

// SQLite answers "busy" without waiting where waiting could not help it by itself, as when
// another program is just making the journal or taking it away; such a press tries again, as
// long as it would have waited for a lock.
bool waitedOutBusy(const QSqlError& error, const QElapsedTimer& since) {
    if (codeOf(error) != Busy || since.hasExpired(BusyTimeoutMs)) {
        return false;
    }
    QThread::msleep(2);
    return true;
}

QString groupsText(const std::vector<LoggedDice>& groups) {
    QStringList parts;
    for (const LoggedDice& group : groups) {
        QStringList dice;
        dice.reserve(static_cast<qsizetype>(group.dice.size()));
        for (const dice::DieResult die : group.dice) {
            dice << QString::number(die);
        }
        parts << (group.label.isEmpty() ? dice.join(u' ')
                                        : group.label + QStringLiteral(": ") + dice.join(u' '));
    }
    return parts.join(QStringLiteral("; "));
}

QString csvField(QString field) {
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n')) {
        field.replace(u'"', QStringLiteral("\"\""));
        return u'"' + field + u'"';
    }
    return field;
}

QString localTime(const QString& stored) {
    return QDateTime::fromString(stored, Qt::ISODateWithMs)
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

Checkpointer::Checkpointer(QString path, std::atomic<bool>& pending)
    : m_path(std::move(path))
    , m_pending(pending) {}

void Checkpointer::checkpoint() {
    const QString connection =
        QStringLiteral("rolllog-checkpoint-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (db.open()) {
            // Passive: a press going on meanwhile is neither waited for nor stopped.
            QSqlQuery(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"), db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    m_pending = false;
}

RollLog::RollLog(QString path, qint64 sizeLimit, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_sizeLimit(sizeLimit)
    , m_connection(QStringLiteral("rolllog-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

RollLog::~RollLog() {
    if (m_checkpointThread) {
        m_checkpointThread->quit();
        m_checkpointThread->wait();
        // Its thread has ended.
        delete m_checkpointer;
    }
    // The last connection to close copies what is left of the journal into the file.
    close();
}

void RollLog::checkpointWhenLarge() {
    if (m_checkpointPending ||
        QFileInfo(m_path + QStringLiteral("-wal")).size() < CheckpointBytes) {
        return;
    }
    m_checkpointPending = true;
    // The thread begins with the first copy: most runs never need one.
    if (!m_checkpointThread) {
        m_checkpointThread = std::make_unique<QThread>();
        m_checkpointer = new Checkpointer(m_path, m_checkpointPending);
        m_checkpointer->moveToThread(m_checkpointThread.get());
        m_checkpointThread->start(QThread::LowPriority);
    }
    QMetaObject::invokeMethod(m_checkpointer, &Checkpointer::checkpoint, Qt::QueuedConnection);
}

QString RollLog::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/rolls.sqlite");
}

namespace {
const QString KeepingKey = QStringLiteral("rollLog/keep");
}

bool RollLog::keepingSetting() {
    return QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName())
        .value(KeepingKey, true)
        .toBool();
}

void RollLog::saveKeepingSetting(bool keeping) {
    QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName())
        .setValue(KeepingKey, keeping);
}

void RollLog::setKeeping(bool keeping) {
    m_keeping = keeping;
}

bool RollLog::ensureOpen() {
    return m_open || open();
}

bool RollLog::open() {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        setProblem(tr("Presses are not being kept: the folder %1 cannot be written.")
                       .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
            db.setDatabaseName(m_path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
            if (!db.open()) {
                noteFailure(db.lastError());
                close();
                return false;
            }
            m_open = true;
        }
        const Opening opening = migrate();
        if (opening == Opening::Ready) {
            return true;
        }
        close();
        if (opening == Opening::Unusable) {
            return false;
        }
        setAsideDamaged();
    }
    return false;
}

// Brings the file's tables up to SchemaVersion.
RollLog::Opening RollLog::migrate() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    const auto failed = [this, &q] {
        return noteFailure(q.lastError()) ? Opening::Damaged : Opening::Unusable;
    };
    // Reading the version reads the file's header: a file that is not a database fails here.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        return failed();
    }
    // The page size holds for a new file only, and must come before the journal is set up.
    // Presses do not copy the journal into the file; the checkpointer does, beside them.
    if (!q.exec(QStringLiteral("PRAGMA page_size=%1").arg(PageSize)) ||
        !q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")) ||
        !q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"))) {
        return failed();
    }
    // Each step takes the tables from one version to the next. The version is read again
    // under the write lock: another program may have just brought the file up to date.
    const QStringList steps[SchemaVersion] = {
        {QStringLiteral("CREATE TABLE press ("
                        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                        " at TEXT NOT NULL,"
                        " window TEXT NOT NULL,"
                        " test TEXT NOT NULL,"
                        " entries TEXT NOT NULL,"
                        " result TEXT NOT NULL,"
                        " all_ones INTEGER NOT NULL,"
                        " reroll_of INTEGER,"
                        " labels TEXT NOT NULL,"
                        " dice BLOB NOT NULL)")},
    };
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return failed();
    }
    const auto abandon = [&q, &failed] {
        const Opening opening = failed();
        q.exec(QStringLiteral("ROLLBACK"));
        return opening;
    };
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        return abandon();
    }
    const int version = q.value(0).toInt();
    if (version > SchemaVersion) {
        q.exec(QStringLiteral("ROLLBACK"));
        setProblem(tr("Presses are not being kept: the log was written by a newer version of "
                      "this program."));
        return Opening::Unusable;
    }
    for (int from = version; from < SchemaVersion; ++from) {
        for (const QString& statement : steps[from]) {
            if (!q.exec(statement)) {
                return abandon();
            }
        }
    }
    if ((version < SchemaVersion &&
         !q.exec(QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion))) ||
        !q.exec(QStringLiteral("COMMIT"))) {
        return abandon();
    }
    // The table's own pages are read here, so a damaged table is found before the first press.
    if (!q.exec(QStringLiteral("SELECT max(id) FROM press")) || !q.next()) {
        return failed();
    }
    q.finish();
    m_lastId.reset();
    m_insert.emplace(db);
    m_insert->prepare(QStringLiteral(
        "INSERT INTO press (at, window, test, entries, result, all_ones, reroll_of, labels, dice)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    return Opening::Ready;
}

void RollLog::close() {
    m_insert.reset();
    m_open = false;
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void RollLog::setAsideDamaged() {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFile::exists(aside); ++n) {
        aside = m_path + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
    }
    QFile::rename(m_path, aside);
    for (const QString& companion : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(m_path + companion)) {
            QFile::rename(m_path + companion, aside + companion);
        }
    }
    m_setAside = tr("The roll log was damaged: it was set aside as %1 and a new log begun.")
                     .arg(QFileInfo(aside).fileName());
    // Told with the next change of the log: a view that asked now would open it mid-way.
}

bool RollLog::noteFailure(const QSqlError& error) {
    m_openBusy = codeOf(error) == Busy;
    switch (codeOf(error)) {
    case Corrupt:
    case NotADatabase:
        return true;
    case Full:
        setProblem(tr("Presses are not being kept: the disk is full."));
        break;
    case Perm:
    case ReadOnly:
    case CantOpen:
        setProblem(tr("Presses are not being kept: the folder %1 cannot be written.")
                       .arg(QDir::toNativeSeparators(QFileInfo(m_path).absolutePath())));
        break;
    case IoError:
        setProblem(tr("Presses are not being kept: the disk could not be written."));
        break;
    default:
        setProblem(tr("Presses are not being kept: %1").arg(error.text()));
        break;
    }
    return false;
}

void RollLog::setProblem(const QString& problem) {
    if (problem != m_problem) {
        m_problem = problem;
        emit problemChanged();
    }
}

std::optional<qint64> RollLog::record(const PressRecord& press) {
    if (!m_keeping) {
        return std::nullopt;
    }
    QStringList labels;
    for (const DiceGroup& group : press.dice) {
        labels << group.label;
    }
    const QByteArray blob = diceblob::encode(press.dice);
    QElapsedTimer since;
    since.start();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureOpen()) {
            if (m_openBusy && !since.hasExpired(BusyTimeoutMs)) {
                QThread::msleep(2);
                --attempt;
                continue;
            }
            return std::nullopt;
        }
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QSqlQuery& insert = *m_insert;
        // An empty text is stored as one, never as NULL.
        const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
        const QVariant values[] = {
            QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs),
            text(press.window),
            text(press.test),
            text(press.entries),
            text(press.result),
            press.everyOneAOne ? 1 : 0,
            press.reroll && m_lastId ? QVariant(*m_lastId) : QVariant(),
            text(labels.join(u'\n')),
            blob,
        };
        for (int i = 0; i < int(std::size(values)); ++i) {
            insert.bindValue(i, values[i]);
        }
        // IMMEDIATE takes the write lock at the start, waiting for another program's press: a
        // deferred transaction that meets one mid-way fails at once instead.
        QSqlQuery control(db);
        QSqlError failure;
        if (!control.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            failure = control.lastError();
        } else if (!insert.exec()) {
            failure = insert.lastError();
            control.exec(QStringLiteral("ROLLBACK"));
        } else if (!control.exec(QStringLiteral("COMMIT"))) {
            failure = control.lastError();
            control.exec(QStringLiteral("ROLLBACK"));
        }
        if (waitedOutBusy(failure, since)) {
            --attempt;
            continue;
        }
        if (failure.type() == QSqlError::NoError) {
            m_lastId = insert.lastInsertId().toLongLong();
            setProblem(QString());
            trimToLimit();
            checkpointWhenLarge();
            emit changed();
            return m_lastId;
        }
        if (!noteFailure(failure)) {
            m_lastId.reset();
            return std::nullopt;
        }
        close();
        setAsideDamaged();
    }
    return std::nullopt;
}

void RollLog::trimToLimit() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    const auto pragma = [&q](const char* name) {
        return q.exec(QStringLiteral("PRAGMA ") + QLatin1StringView(name)) && q.next()
                   ? q.value(0).toLongLong()
                   : 0;
    };
    const qint64 used = (pragma("page_count") - pragma("freelist_count")) * pragma("page_size");
    if (used <= m_sizeLimit) {
        return;
    }
    // The oldest presses whose sizes cover the excess; the newest is always kept.
    qint64 freed = 0;
    qint64 last = -1;
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT id, length(dice) + length(entries) + length(result) + 64"
                          " FROM press WHERE id < %1 ORDER BY id")
               .arg(*m_lastId));
    while (freed < used - m_sizeLimit && q.next()) {
        last = q.value(0).toLongLong();
        freed += q.value(1).toLongLong();
    }
    q.finish();
    if (last >= 0) {
        q.exec(QStringLiteral("DELETE FROM press WHERE id <= %1").arg(last));
    }
}

QSqlDatabase RollLog::database() {
    ensureOpen();
    return QSqlDatabase::database(m_connection, false);
}

std::vector<LoggedDice> RollLog::diceOf(qint64 id) {
    if (!ensureOpen()) {
        return {};
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT labels, dice FROM press WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        return {};
    }
    const QString labels = q.value(0).toString();
    auto groups = diceblob::decode(q.value(1).toByteArray(), labels.split(u'\n'));
    return groups ? std::move(*groups) : std::vector<LoggedDice>{};
}

bool RollLog::clear() {
    if (!ensureOpen()) {
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    const bool cleared = q.exec(QStringLiteral("DELETE FROM press"));
    m_lastId.reset();
    emit changed();
    return cleared;
}

bool RollLog::exportTo(QIODevice& out, Format format, const std::vector<qint64>& ids) {
    if (!ensureOpen()) {
        return false;
    }
    QString where;
    if (!ids.empty()) {
        QStringList list;
        for (const qint64 id : ids) {
            list << QString::number(id);
        }
        where = QStringLiteral(" WHERE id IN (") + list.join(u',') + u')';
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT at, window, test, entries, result, all_ones, reroll_of,"
                               " labels, dice FROM press") +
                where + QStringLiteral(" ORDER BY id"))) {
        return false;
    }
    QTextStream text(&out);
    if (format == Format::Csv) {
        text << tr("Time,Window,Test,Entries,Result,Every one a 1,Re-roll,Dice") << "\r\n";
    }
    while (q.next()) {
        const auto groups =
            diceblob::decode(q.value(8).toByteArray(), q.value(7).toString().split(u'\n'));
        const QString dice = groups ? groupsText(*groups) : QString();
        const QString time = localTime(q.value(0).toString());
        const bool allOnes = q.value(5).toBool();
        const bool reroll = !q.value(6).isNull();
        if (format == Format::Csv) {
            text << csvField(time) << u',' << csvField(q.value(1).toString()) << u','
                 << csvField(q.value(2).toString()) << u',' << csvField(q.value(3).toString())
                 << u',' << csvField(q.value(4).toString()) << u',' << (allOnes ? 1 : 0) << u','
                 << (reroll ? 1 : 0) << u',' << csvField(dice) << "\r\n";
        } else {
            QStringList head{time, q.value(1).toString()};
            if (!q.value(2).toString().isEmpty()) {
                head << q.value(2).toString();
            }
            if (reroll) {
                head << tr("Re-roll");
            }
            head << q.value(3).toString() << q.value(4).toString();
            if (allOnes) {
                head << tr("Every one a 1");
            }
            text << head.join(QStringLiteral(" | ")) << '\n' << "  " << dice << '\n';
        }
    }
    text.flush();
    return text.status() == QTextStream::Ok;
}
