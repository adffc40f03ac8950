#pragma once

#include <QCoreApplication>
#include <QString>

class QSqlError;

// The checks made before the log changes anything in a file, and the words for what went
// wrong with one. Nothing here writes to a file that is not the log's own.
class LogFile {
    Q_DECLARE_TR_FUNCTIONS(LogFile)

public:
    // Set from schema 2 on: "KSTV".
    static constexpr qint32 ApplicationId = 0x4B535456;
    // The version of the tables this program writes; an older log is brought up to it.
    static constexpr int SchemaVersion = 3;

    enum class Kind {
        Missing,
        // The log's own file (an empty one included) of a version this program knows.
        Ours,
        Newer,
        // Another program's database.
        Foreign,
        // Not a database, or a damaged one: set aside.
        Damaged,
        SymbolicLink,
        // Another program holds it so that even its header cannot be read now.
        Busy,
    };
    struct Identity {
        Kind kind = Kind::Missing;
        int version = 0;
    };
    // Reads, and never writes, what is at path.
    static Identity identify(const QString& path);

    // The file presses are kept in: path, or where path is another program's file or a newer
    // log, the first of path's neighbours (rolls-2.sqlite, rolls-3.sqlite, ...) that is
    // missing or the log's own.
    struct Choice {
        QString path;
        Identity identity;
        // Why path itself was passed over; empty when it was not.
        QString passedOver;
    };
    static Choice choose(const QString& path);

    // Makes the folder (owner only) and an empty file readable by its owner alone, so that
    // SQLite gives its journal the same rights; tightens an existing log's rights likewise.
    static bool prepare(const QString& path, QString& problem);

    // Whether a journal left beside the file can be read back: it begins as SQLite's
    // write-ahead journals do. A missing or empty one can.
    static bool journalReadable(const QString& path);

    // Renames the file and its journals to <path>.damaged-<time> (or the journal alone);
    // gives the new name.
    static QString setAside(const QString& path, bool journalOnly = false);

    // What went wrong, in the player's words; SQLite's own text in a details line.
    static QString problemOf(const QSqlError& error, const QString& path);
    // Whether the error means the file is damaged.
    static bool isDamage(const QSqlError& error);
    static bool isBusy(const QSqlError& error);

private:
    static Identity identifyNow(const QString& path);
};
