#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>

// The rules the program's SQLite files (the roll log, the characters) keep, written once: a
// store finds out whether a file is its own before anything in it changes, makes its folder
// and file its owner's alone, words SQLite's errors in its own lines, waits out another
// program's lock off the GUI thread and sets a damaged file aside.
namespace sqlitefile {

// SQLite's primary result codes, as the driver reports them.
enum Code {
    Perm = 3,
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26,
};

// The primary code of an error (SQLITE_IOERR_WRITE is SQLITE_IOERR | 3 << 8).
int codeOf(const QSqlError& error);
// Another program holds the file.
bool isBusy(const QSqlError& error);
// The file is not a database, or a damaged one.
bool isDamage(const QSqlError& error);

// How long one try waits for another program's lock before it is tried again.
constexpr int BusyTryMs = 250;

// The file, its journal or its shared memory is a symbolic link: a store keeps its file only
// in a file of its own, never where a link points.
bool isLinked(const QString& path);

// A connection named name to path that waits at most BusyTryMs for a lock; it is opened by
// the caller.
QSqlDatabase connection(const QString& name, const QString& path);
// Closes and forgets the connection, where there is one.
void closeConnection(const QString& name);

// A file's tables, each with its columns' names in order.
using Tables = QMap<QString, QStringList>;

// What a store needs to know a file as its own.
struct Owner {
    qint32 applicationId = 0;
    // The newest version of the tables it knows.
    int schemaVersion = 0;
    // A file without the application id that is an old one of the store's own, known by its
    // version and tables; none where every version set the id.
    std::function<bool(int version, const Tables& tables)> isOld;
};

enum class Kind {
    Missing,
    // The store's own file (an empty one included) of a version it knows.
    Ours,
    Newer,
    // Another program's database.
    Foreign,
    // A folder stands where the file should be.
    Folder,
    // Not a database, or a damaged one.
    Damaged,
    SymbolicLink,
    // Another program holds it so that even its header cannot be read now.
    Busy,
};
struct Identity {
    Kind kind = Kind::Missing;
    int version = 0;
};

// How a store waits for another program's lock, always on a thread of its own.
struct Wait {
    // Whether to stop waiting (the program is ending); without it, a lock is not waited for.
    std::function<bool()> stopping;
    // Told true as the wait begins, false once it is over.
    std::function<void(bool held)> held;
};

// Makes the folder and each missing folder above it, each its owner's alone from the moment
// it is there; false when it cannot be made.
bool makeFolder(const QString& folder);

enum class Prepared { Ready, FolderNotMade, FolderNotWritable, ReadOnly };
// Makes the file's folder (makeFolder) and an empty file readable by its owner alone, so that
// SQLite gives its journal the same rights; tightens an existing file's rights likewise.
// Only for a file known to be the store's own, or missing.
Prepared prepare(const QString& path);

// What a store says of its file, each a whole line with the file's or folder's name in it.
struct Words {
    QString full;
    QString diskUnwritable;
    QString held;
    QString fileReadOnly;
    QString folderUnwritable;
    QString folderNotMade;
    // Anything else SQLite answers.
    QString failed;
    QString symbolicLink;
    QString notOurs;
    QString newer;
    // "Details: %1", for SQLite's own text.
    QString details;
    QString folder;
};
// What went wrong, in the store's words, with SQLite's own text on a details line.
QString problemOf(const QSqlError& error, const QString& path, const Words& words);
// Why a file could not be made ready; empty when it was.
QString problemOf(Prepared prepared, const Words& words);
// Why a store cannot use a file it found so; empty where it can.
QString problemOf(Kind kind, const Words& words);

// Runs attempt again while another program holds the file, telling wait.held, until it is done
// or fails otherwise, or wait.stopping says to stop (at once without it).
QSqlError untilFree(const std::function<QSqlError()>& attempt, const Wait& wait);
// Runs work in one transaction that takes the write lock at its start (BEGIN IMMEDIATE): a
// deferred one that meets another program's change mid-way fails at once instead. Committed
// when work gives no error, rolled back when it does.
QSqlError transaction(const QSqlDatabase& db, const std::function<QSqlError()>& work);

// Reads, and never writes, what is at path: nothing of it changes, and no journal is made
// beside a file no program has open. A file another program holds is waited for as wait says;
// Busy once it stops.
Identity identify(const QString& path, const Owner& owner, const Wait& wait = {});

// Renames the file and its journals to <path>.damaged-<time> (or the journal alone); gives
// the new name.
QString setAside(const QString& path, bool journalOnly = false);

} // namespace sqlitefile
