#pragma once

#include <QString>

class QSqlError;

// What the program's SQLite files (the roll log, the characters) have in common: what an error
// of SQLite means, and setting a damaged file aside.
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

// Renames the file and its journals to <path>.damaged-<time> (or the journal alone); gives
// the new name.
QString setAside(const QString& path, bool journalOnly = false);

} // namespace sqlitefile
