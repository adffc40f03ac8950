#pragma once

#include <QSqlError>
#include <QStringList>

class QSqlDatabase;

// Brings a log's tables up to LogFile::SchemaVersion in one transaction under the write lock,
// reading the version again there: another program may have just brought the file up to date.
// Every press of an older log is kept, its texts read back as facts where they can be.
namespace migrations {

enum class Outcome { Ready, Newer, Failed };

Outcome run(QSqlDatabase& db, QSqlError& error);

// The first version's rows kept texts of the language of the moment; these read one back.
struct OldRow {
    QString window;
    QString test;
    QString entries;
    QString result;
    QStringList labels;
    QByteArray dice;
};
struct ReadBack {
    QString window;
    QString test;
    QString entries; // JSON
    QString outcome; // JSON
    QString labels;
    // Set where the texts could not be read back.
    QString shownEntries;
    QString shownResult;
};
ReadBack readBack(const OldRow& row);

} // namespace migrations
