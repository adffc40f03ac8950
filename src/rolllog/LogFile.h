#pragma once

#include "SqliteFile.h"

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
    static constexpr int SchemaVersion = 4;

    using Kind = sqlitefile::Kind;
    using Identity = sqlitefile::Identity;
    // Reads, and never writes, what is at path; waits for another program's lock as wait says.
    static Identity identify(const QString& path, const sqlitefile::Wait& wait = {});
    // A file without the application id is a log of the first version only where its
    // version is 1 and its press table has that version's columns, no more and no fewer.
    static bool isFirstVersionLog(int version, const sqlitefile::Tables& tables);

    // The file presses are kept in: path, or where path is another program's file, a folder or
    // a newer log, the first of path's neighbours (rolls-2.sqlite, rolls-3.sqlite, ...) that is
    // missing or the log's own.
    struct Choice {
        QString path;
        Identity identity;
        // Why path itself was passed over; empty when it was not.
        QString passedOver;
    };
    static Choice choose(const QString& path, const sqlitefile::Wait& wait = {});
    // Why a file found so is left as it was and passed over, naming it.
    static QString passedOverBecause(Kind kind, const QString& path);
    // What the player is told of a damaged file set aside under the name aside.
    static QString setAsideNotice(const QString& aside);

    // Makes the folder (owner only) and an empty file readable by its owner alone, so that
    // SQLite gives its journal the same rights; tightens an existing log's rights likewise.
    static bool prepare(const QString& path, QString& problem);

    // Whether a journal left beside the file can be read back: it begins as SQLite's
    // write-ahead journals do. A missing or empty one can.
    static bool journalReadable(const QString& path);

    // What went wrong, in the player's words; SQLite's own text in a details line.
    static QString problemOf(const QSqlError& error, const QString& path);
    // The log's words for what is wrong with the file at path.
    static sqlitefile::Words words(const QString& path);
};
