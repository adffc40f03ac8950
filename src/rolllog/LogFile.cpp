#include "LogFile.h"

#include "SqliteFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <QtEndian>

namespace {

using namespace sqlitefile;

// Setting these replaces the whole set of rights, so group and others lose theirs. A folder needs
// the execute right as well, or its owner could not enter it.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions FolderOwnerOnly = OwnerOnly | QFileDevice::ExeOwner;

// SQLite appends these to the whole file name, suffix included: rolls.sqlite has rolls.sqlite-wal
// beside it.
const QString Journal = QStringLiteral("-wal");
const QString SharedMemory = QStringLiteral("-shm");

// What the database's own pages say, read through a read-only connection, which writes
// nothing: no journal, no checkpoint.
struct Header {
    // True only when all four queries gave a row; damaged and busy are looked at only where this
    // is false, and both may stay false, as for a file that may not be opened.
    bool read = false;
    bool damaged = false;
    bool busy = false;
    qint32 applicationId = 0;
    int version = 0;
    int tables = 0;
    bool hasPresses = false;
};

// Qt keeps connections by name for the whole program, so each call makes up a name of its own and
// two calls on different threads cannot meet on one.
Header readHeader(const QString& path) {
    Header header;
    const QString connection =
        QStringLiteral("rolllog-identify-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The inner block ends the lives of db and q before removeDatabase, which must not find
        // the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        if (db.open()) {
            QSqlQuery q(db);
            // Failure and an empty result both give false, and out is then left at the zero it
            // began with.
            const auto value = [&q](const QString& statement, qint64& out) {
                if (!q.exec(statement) || !q.next()) {
                    return false;
                }
                out = q.value(0).toLongLong();
                return true;
            };
            qint64 id = 0;
            qint64 version = 0;
            qint64 tables = 0;
            qint64 presses = 0;
            // The && stops at the first query that fails, so q.lastError() below still speaks of
            // that query and not of a later one.
            header.read =
                value(QStringLiteral("PRAGMA application_id"), id) &&
                value(QStringLiteral("PRAGMA user_version"), version) &&
                value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                     " AND name NOT LIKE 'sqlite_%'"),
                      tables) &&
                value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                     " AND name = 'press'"),
                      presses);
            if (!header.read) {
                header.damaged = LogFile::isDamage(q.lastError());
                header.busy = LogFile::isBusy(q.lastError());
            }
            header.applicationId = static_cast<qint32>(id);
            header.version = static_cast<int>(version);
            header.tables = static_cast<int>(tables);
            header.hasPresses = presses > 0;
            q.finish();
        } else {
            header.damaged = LogFile::isDamage(db.lastError());
            header.busy = LogFile::isBusy(db.lastError());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return header;
}

QString neighbour(const QString& path, int n) {
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-%1.").arg(n) +
                               info.suffix());
}

} // namespace

LogFile::Identity LogFile::identify(const QString& path) {
    // Another program making a new log leaves it in between for a moment (its first page,
    // journal or shared memory not yet there): it is asked again before it counts as damaged
    // or as another program's file.
    for (int again = 0;; ++again) {
        const Identity found = identifyNow(path);
        // With again counting from 0 to 25 there are up to 26 looks and 25 pauses of 20 ms, so a
        // file that really is damaged or foreign costs about half a second. The other kinds are
        // returned at the first look.
        if ((found.kind != Kind::Damaged && found.kind != Kind::Foreign) || again == 25) {
            return found;
        }
        QThread::msleep(20);
    }
}

// The order matters: links come before existence, because exists() follows a link and calls a
// dangling one missing, and the cheap tests come before a database connection is made.
LogFile::Identity LogFile::identifyNow(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || QFileInfo(path + Journal).isSymLink() ||
        QFileInfo(path + SharedMemory).isSymLink()) {
        return {Kind::SymbolicLink};
    }
    if (!info.exists()) {
        return {Kind::Missing};
    }
    // SQLite takes a file of no bytes for a new database, and prepare leaves just such a file, so
    // this is a log at version 0.
    if (info.size() == 0) {
        return {Kind::Ours, 0};
    }
    // The text is 15 bytes long, so a shorter file fails here too. A file that cannot be opened
    // skips this test and is left for readHeader to judge.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) &&
        !file.peek(16).startsWith(QByteArrayLiteral("SQLite format 3"))) {
        return {Kind::Damaged};
    }
    const Header header = readHeader(path);
    // Asked before read, since a busy header is also an unread one and would otherwise come out as
    // Foreign.
    if (header.busy) {
        return {Kind::Busy};
    }
    if (!header.read) {
        // A file it cannot read at all is no reason to set it aside; a damaged one is.
        return {header.damaged ? Kind::Damaged : Kind::Foreign};
    }
    // With SchemaVersion 3, versions up to 3 are Ours and may need migrating, while 4 is Newer and
    // is left untouched.
    if (header.applicationId == ApplicationId) {
        return {header.version > SchemaVersion ? Kind::Newer : Kind::Ours, header.version};
    }
    // A valid database with no id, no version and no tables holds nothing to lose, so it is taken
    // as a new log.
    if (header.applicationId == 0 && header.version == 0 && header.tables == 0) {
        return {Kind::Ours, 0};
    }
    // The first version's logs carry no application id: a press table and version 1.
    if (header.applicationId == 0 && header.version == 1 && header.hasPresses) {
        return {Kind::Ours, 1};
    }
    // What is left has another program's id, or no id but tables or a version that do not fit a
    // log.
    return {Kind::Foreign, header.version};
}

// Only Foreign and Newer lead to a neighbour. Damaged, Busy, SymbolicLink and Missing come back
// with path itself, for the caller to set aside, wait for, refuse or create.
LogFile::Choice LogFile::choose(const QString& path) {
    Choice choice{path, identify(path), {}};
    if (choice.identity.kind != Kind::Foreign && choice.identity.kind != Kind::Newer) {
        return choice;
    }
    choice.passedOver =
        choice.identity.kind == Kind::Newer
            ? tr("%1 was written by a newer version of this program and is left as it was.")
                  .arg(QDir::toNativeSeparators(path))
            : tr("%1 is not a roll log and is left as it was.").arg(QDir::toNativeSeparators(path));
    // Tries -2 to -99. A Busy neighbour is accepted because it can be waited for; a damaged or
    // linked one is stepped over. When none will do, the choice keeps the first path and its
    // Foreign or Newer kind, which tells the caller there is nowhere to write.
    for (int n = 2; n < 100; ++n) {
        const QString other = neighbour(path, n);
        const Identity identity = identify(other);
        if (identity.kind == Kind::Missing || identity.kind == Kind::Ours ||
            identity.kind == Kind::Busy) {
            choice.path = other;
            choice.identity = identity;
            return choice;
        }
    }
    return choice;
}

// On false, problem holds a sentence to show; on true it is left as it was.
bool LogFile::prepare(const QString& path, QString& problem) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            problem = tr("Presses are not being kept: the folder %1 cannot be made.")
                          .arg(QDir::toNativeSeparators(folder));
            return false;
        }
        // Reached only for a folder made just now; the rights of one that was already there are
        // not changed.
        QFile::setPermissions(folder, FolderOwnerOnly);
    }
    if (!info.exists()) {
        QFile file(path);
        // NewOnly fails where the file exists, so a log that another program made a moment ago
        // cannot be emptied here.
        if (file.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
            file.setPermissions(OwnerOnly);
            return true;
        }
        // Another program may have just made it: then it is there to be opened.
        if (!QFileInfo::exists(path)) {
            problem = tr("Presses are not being kept: the folder %1 cannot be written.")
                          .arg(QDir::toNativeSeparators(folder));
            return false;
        }
    }
    // By its rights, not by who may write it anyway: root may write a read-only file.
    if (!(info.permissions() & QFileDevice::WriteOwner)) {
        problem = tr("Presses are not being kept: the file %1 is read-only.")
                      .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Must come after the read-only test: OwnerOnly includes the write right, and would give it
    // back to a file from which it had been taken.
    for (const QString& file : {path, path + Journal, path + SharedMemory}) {
        if (QFileInfo::exists(file)) {
            QFile::setPermissions(file, OwnerOnly);
        }
    }
    return true;
}

// A journal that cannot be opened counts as readable, as a missing one does. Only one whose bytes
// were seen to be wrong gives false.
bool LogFile::journalReadable(const QString& path) {
    QFile journal(path + Journal);
    if (!journal.open(QIODevice::ReadOnly) || journal.size() == 0) {
        return true;
    }
    // A journal's header: its magic number, either byte order of its checksums, and format
    // version 3007000.
    const QByteArray head = journal.read(8);
    // The magic number and the version take four bytes each, so 1 to 7 bytes cannot be a header.
    if (head.size() < 8) {
        return false;
    }
    // Both numbers are stored with the high byte first whatever the machine: the bytes 37 7f 06 82
    // read as 0x377f0682.
    const quint32 magic = qFromBigEndian<quint32>(head.constData());
    const quint32 version = qFromBigEndian<quint32>(head.constData() + 4);
    return (magic == 0x377f0682 || magic == 0x377f0683) && version == 3007000;
}

QString LogFile::setAside(const QString& path, bool journalOnly) {
    return sqlitefile::setAside(path, journalOnly);
}

bool LogFile::isDamage(const QSqlError& error) {
    return sqlitefile::isDamage(error);
}

bool LogFile::isBusy(const QSqlError& error) {
    return sqlitefile::isBusy(error);
}

QString LogFile::problemOf(const QSqlError& error, const QString& path) {
    const QFileInfo info(path);
    QString problem;
    switch (codeOf(error)) {
    case Full:
        problem = tr("Presses are not being kept: the disk is full.");
        break;
    case Busy:
    case Locked:
        problem = tr("Presses are not being kept: another program is using the roll log.");
        break;
    case Perm:
    case ReadOnly:
    case CantOpen:
        // These codes come from a read-only file as well as from a folder where SQLite cannot make
        // its journal, so the file's own rights decide which is named. A missing file leads to the
        // folder's sentence.
        problem = info.exists() && !(info.permissions() & QFileDevice::WriteOwner)
                      ? tr("Presses are not being kept: the file %1 is read-only.")
                            .arg(QDir::toNativeSeparators(path))
                      : tr("Presses are not being kept: the folder %1 cannot be written.")
                            .arg(QDir::toNativeSeparators(info.absolutePath()));
        break;
    case IoError:
        problem = tr("Presses are not being kept: the disk could not be written.");
        break;
    default:
        problem = tr("Presses are not being kept: the roll log could not be written.");
        break;
    }
    // The details follow on a second line, and only when SQLite gave a text.
    const QString details = error.text().trimmed();
    return details.isEmpty() ? problem : problem + u'\n' + tr("Details: %1").arg(details);
}
