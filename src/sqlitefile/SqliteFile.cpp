/*
 * Decides whether a store may use the SQLite file at a path, and holds the steps around using it:
 * making folder and file, waiting for locks, running transactions, wording errors and moving a
 * damaged file away. identify repeats identifyNow, which looks at the path, then at the first
 * bytes, and only then opens a read-only connection in readHeader. SQLite's errors are sorted
 * through codeOf, so isBusy, isDamage and problemOf agree on what a code means. prepare creates
 * files and changes rights, so identify has to come before it.
 */
#include "SqliteFile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QUuid>

namespace sqlitefile {

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The execute right is what lets the owner enter a folder: 0700 in octal, against 0600 for the
// files.
constexpr QFileDevice::Permissions FolderOwnerOnly = OwnerOnly | QFileDevice::ExeOwner;

const QString Journal = QStringLiteral("-wal");
const QString SharedMemory = QStringLiteral("-shm");

// What the database's own pages say.
struct Header {
    // True only when every query succeeded. damaged and busy say why it is false; with both false
    // the file failed for another reason, which identifyNow reports as Foreign.
    bool read = false;
    bool damaged = false;
    bool busy = false;
    qint32 applicationId = 0;
    int version = 0;
    Tables tables;
};

// In write-ahead mode by the file's header (its read and write versions are 2).
bool inWalMode(const QString& path) {
    // A file that cannot be opened, or holds fewer than 20 bytes, counts as not in this mode and
    // is then opened with ordinary locking.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = file.read(20);
    return head.size() == 20 && head[18] == 2 && head[19] == 2;
}

// Through a read-only connection, which writes nothing: no journal, no checkpoint. A file in
// write-ahead mode that no program has open (no journal beside it) is read as it lies, without
// locks: SQLite would otherwise make its journal and shared memory beside it, and leave them.
Header readHeader(const QString& path) {
    Header header;
    // addDatabase replaces a connection of the same name, so a fresh UUID keeps two readings at
    // the same time from taking each other's connection.
    const QString name =
        QStringLiteral("sqlitefile-identify-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (!QFileInfo::exists(path + Journal) && inWalMode(path)) {
            // The path is percent-encoded, or a ? or # in a file name would be taken for the start
            // of the URI's query or fragment.
            QUrl url = QUrl::fromLocalFile(path);
            url.setQuery(QStringLiteral("immutable=1"));
            db.setDatabaseName(url.toString(QUrl::FullyEncoded));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        } else {
            db.setDatabaseName(path);
            db.setConnectOptions(
                QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTryMs));
        }
        if (db.open()) {
            QSqlQuery q(db);
            // Runs a statement that gives one number; false on an error or without a row, leaving
            // out as it was. The && chain below stops at the first failure, so q.lastError() still
            // belongs to the statement that failed.
            const auto value = [&q](const QString& statement, qint64& out) {
                if (!q.exec(statement) || !q.next()) {
                    return false;
                }
                out = q.value(0).toLongLong();
                return true;
            };
            qint64 id = 0;
            qint64 version = 0;
            // Each table with its columns in order; a table without any is listed all the same.
            header.read =
                value(QStringLiteral("PRAGMA application_id"), id) &&
                value(QStringLiteral("PRAGMA user_version"), version) &&
                q.exec(QStringLiteral("SELECT m.name, c.name FROM sqlite_master AS m"
                                      " LEFT JOIN pragma_table_info(m.name) AS c ON 1"
                                      " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'"
                                      " ORDER BY m.name, c.cid"));
            while (header.read && q.next()) {
                QStringList& columns = header.tables[q.value(0).toString()];
                if (!q.value(1).isNull()) {
                    columns << q.value(1).toString();
                }
            }
            // next() answers false both after the last row and on an error, so only lastError
            // tells a complete list from one cut short.
            header.read = header.read && !q.lastError().isValid();
            if (!header.read) {
                header.damaged = isDamage(q.lastError());
                header.busy = isBusy(q.lastError());
            }
            header.applicationId = static_cast<qint32>(id);
            header.version = static_cast<int>(version);
            q.finish();
        } else {
            header.damaged = isDamage(db.lastError());
            header.busy = isBusy(db.lastError());
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery of a connection alive when it is removed, which is why
    // db and q live in the inner block.
    QSqlDatabase::removeDatabase(name);
    return header;
}

Identity identifyNow(const QString& path, const Owner& owner) {
    const QFileInfo info(path);
    // Asked before exists(), which follows links: a link to nothing would otherwise count as
    // Missing, and a new file could be made where it points.
    if (isLinked(path)) {
        return {Kind::SymbolicLink};
    }
    if (!info.exists()) {
        return {Kind::Missing};
    }
    if (info.isDir()) {
        return {Kind::Folder};
    }
    // SQLite takes a file of zero bytes for a new database, and prepare leaves just such a file
    // behind.
    if (info.size() == 0) {
        return {Kind::Ours, 0};
    }
    // If the file cannot be opened here, the test is skipped and readHeader's own error decides. A
    // file shorter than the 15 characters compared cannot match and is Damaged.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) &&
        !file.peek(16).startsWith(QByteArrayLiteral("SQLite format 3"))) {
        return {Kind::Damaged};
    }
    const Header header = readHeader(path);
    if (header.busy) {
        return {Kind::Busy};
    }
    if (!header.read) {
        // A file it cannot read at all is no reason to set it aside; a damaged one is.
        return {header.damaged ? Kind::Damaged : Kind::Foreign};
    }
    if (header.applicationId == owner.applicationId) {
        // With a schemaVersion of 3, a file of version 4 is Newer, while 3 and 2 are both Ours;
        // the version goes along so that the caller can tell them apart.
        return {header.version > owner.schemaVersion ? Kind::Newer : Kind::Ours, header.version};
    }
    if (header.applicationId == 0 && header.version == 0 && header.tables.isEmpty()) {
        return {Kind::Ours, 0};
    }
    // Asked only of files without an application id, so a file marked with another id is not
    // claimed because its tables look alike.
    if (header.applicationId == 0 && owner.isOld && owner.isOld(header.version, header.tables)) {
        return {Kind::Ours, header.version};
    }
    return {Kind::Foreign, header.version};
}

} // namespace

int codeOf(const QSqlError& error) {
    // The low byte is the primary code: 778 (10 | 3 << 8) gives 10, IoError. An error without a
    // native code gives 0, which matches none of the codes, so success is neither busy nor damage.
    return error.nativeErrorCode().toInt() & 0xff;
}

bool isBusy(const QSqlError& error) {
    return codeOf(error) == Busy || codeOf(error) == Locked;
}

bool isDamage(const QSqlError& error) {
    return codeOf(error) == Corrupt || codeOf(error) == NotADatabase;
}

bool isLinked(const QString& path) {
    return QFileInfo(path).isSymLink() || QFileInfo(path + Journal).isSymLink() ||
           QFileInfo(path + SharedMemory).isSymLink();
}

QSqlDatabase connection(const QString& name, const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTryMs));
    return db;
}

void closeConnection(const QString& name) {
    if (QSqlDatabase::contains(name)) {
        // The false keeps Qt from opening the connection just to close it. The temporary is gone
        // before the removal; the caller must likewise have let go of its own copies and queries.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

bool makeFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir()) {
        return true;
    }
    const QString above = info.absolutePath();
    // Works upwards first: for /a/b/c with only /a there, b is made, then c. A root is its own
    // parent, and the comparison ends the recursion there.
    if (above != info.absoluteFilePath() && !makeFolder(above)) {
        return false;
    }
    // Another program may have just made it.
    return QDir().mkdir(info.absoluteFilePath(), FolderOwnerOnly) ||
           QFileInfo(info.absoluteFilePath()).isDir();
}

Prepared prepare(const QString& path) {
    const QFileInfo info(path);
    if (!makeFolder(info.absolutePath())) {
        return Prepared::FolderNotMade;
    }
    if (!info.exists()) {
        QFile file(path);
        // NewOnly fails if the file has appeared since info looked, so another program's new file
        // is not emptied by this open.
        if (file.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
            file.setPermissions(OwnerOnly);
            return Prepared::Ready;
        }
        // Another program may have just made it: then it is there to be opened.
        if (!QFileInfo::exists(path)) {
            return Prepared::FolderNotWritable;
        }
    }
    // By its rights, not by who may write it anyway: root may write a read-only file.
    if (!(QFileInfo(path).permissions() & QFileDevice::WriteOwner)) {
        return Prepared::ReadOnly;
    }
    // Has to follow the read-only check: OwnerOnly includes the write right, so tightening first
    // would make a read-only file writable.
    for (const QString& file : {path, path + Journal, path + SharedMemory}) {
        if (QFileInfo::exists(file)) {
            QFile::setPermissions(file, OwnerOnly);
        }
    }
    return Prepared::Ready;
}

QString problemOf(const QSqlError& error, const QString& path, const Words& words) {
    const QFileInfo info(path);
    QString problem;
    switch (codeOf(error)) {
    case Full:
        problem = words.full;
        break;
    case Busy:
    case Locked:
        problem = words.held;
        break;
    case Perm:
    case ReadOnly:
    case CantOpen:
        // SQLite also needs to make its journal beside the file, so a file that is missing, or
        // that has its write right, points to the folder as the cause.
        problem = info.exists() && !(info.permissions() & QFileDevice::WriteOwner)
                      ? words.fileReadOnly
                      : words.folderUnwritable;
        break;
    case IoError:
        problem = words.diskUnwritable;
        break;
    default:
        problem = words.failed;
        break;
    }
    const QString details = error.text().trimmed();
    return details.isEmpty() ? problem : problem + u'\n' + words.details.arg(details);
}

QString problemOf(Prepared prepared, const Words& words) {
    switch (prepared) {
    case Prepared::Ready:
        break;
    case Prepared::FolderNotMade:
        return words.folderNotMade;
    case Prepared::FolderNotWritable:
        return words.folderUnwritable;
    case Prepared::ReadOnly:
        return words.fileReadOnly;
    }
    return {};
}

QString problemOf(Kind kind, const Words& words) {
    // Damaged gives no text either, so an empty answer alone does not tell that the file can be
    // used; the kind has to be tested.
    switch (kind) {
    case Kind::Missing:
    case Kind::Ours:
    case Kind::Damaged:
        break;
    case Kind::Newer:
        return words.newer;
    case Kind::Foreign:
        return words.notOurs;
    case Kind::Folder:
        return words.folder;
    case Kind::SymbolicLink:
        return words.symbolicLink;
    case Kind::Busy:
        return words.held;
    }
    return {};
}

// attempt may run many times, so a failed one must leave nothing half done; transaction fits, as
// it rolls back. The last error is returned, still a busy one if the wait was stopped.
QSqlError untilFree(const std::function<QSqlError()>& attempt, const Wait& wait) {
    bool held = false;
    for (;;) {
        QElapsedTimer since;
        since.start();
        const QSqlError error = attempt();
        if (!isBusy(error) || !wait.stopping || wait.stopping()) {
            if (held && wait.held) {
                wait.held(false);
            }
            return error;
        }
        if (!held && wait.held) {
            wait.held(true);
        }
        held = true;
        // SQLite answers busy at once where waiting could not help it by itself, as when
        // another program is just making the journal or taking it away.
        if (!since.hasExpired(BusyTryMs / 2)) {
            QThread::msleep(2);
        }
    }
}

QSqlError transaction(const QSqlDatabase& db, const std::function<QSqlError()>& work) {
    QSqlQuery control(db);
    // If the lock is not obtained, work has not run and there is nothing to roll back. work must
    // not begin a transaction itself, since SQLite does not nest them.
    if (!control.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return control.lastError();
    }
    QSqlError error = work();
    if (!error.isValid() && !control.exec(QStringLiteral("COMMIT"))) {
        error = control.lastError();
    }
    // A COMMIT that fails can leave the transaction open, so it is rolled back as well. The
    // rollback's own result is ignored, to return the error that caused it.
    if (error.isValid()) {
        control.exec(QStringLiteral("ROLLBACK"));
    }
    return error;
}

Identity identify(const QString& path, const Owner& owner, const Wait& wait) {
    bool held = false;
    Identity found;
    // Another program making a new file leaves it in between for a moment (its first page,
    // journal or shared memory not yet there): it is asked again before it counts as damaged
    // or as another program's file.
    for (int again = 0;;) {
        found = identifyNow(path, owner);
        if (found.kind == Kind::Busy && wait.stopping && !wait.stopping()) {
            if (!held && wait.held) {
                wait.held(true);
            }
            // Busy rounds do not use up the tries. Damaged or Foreign is accepted at the 26th such
            // finding, after 25 pauses of 20 ms, so this answer takes at least half a second. Busy
            // with no stopping function, or once it says stop, ends the loop at once.
            held = true;
        } else if ((found.kind != Kind::Damaged && found.kind != Kind::Foreign) || ++again > 25) {
            break;
        }
        QThread::msleep(20);
    }
    if (held && wait.held) {
        wait.held(false);
    }
    return found;
}

QString setAside(const QString& path, bool journalOnly) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = journalOnly ? path + Journal : path;
    QString aside = base + QStringLiteral(".damaged-") + stamp;
    // The stamp counts whole seconds, so a second file set aside within the same one gets -2, then
    // -3.
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        aside = base + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
    }
    QFile::rename(base, aside);
    if (journalOnly) {
        // The shared memory is only an index of the journal, which SQLite builds again; left
        // behind, it would describe a journal that is gone.
        QFile::remove(path + SharedMemory);
        return aside;
    }
    // The suffix goes after the new name, so SQLite still finds the journal when the file set
    // aside is opened, and a new file at path does not meet the old one.
    for (const QString& companion : {Journal, SharedMemory}) {
        if (QFileInfo::exists(path + companion)) {
            QFile::rename(path + companion, aside + companion);
        }
    }
    return aside;
}

} // namespace sqlitefile
