/*
 * Sorts SQLite errors by their primary code and renames a damaged database, or its write-ahead log
 * alone, to a time-stamped name beside it.
 */
#include "SqliteFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace sqlitefile {

int codeOf(const QSqlError& error) {
    // The low byte is the primary code: 261 & 0xff is 5, Busy. Text that is no number gives 0,
    // which is neither busy nor damage.
    return error.nativeErrorCode().toInt() & 0xff;
}

bool isBusy(const QSqlError& error) {
    return codeOf(error) == Busy || codeOf(error) == Locked;
}

bool isDamage(const QSqlError& error) {
    return codeOf(error) == Corrupt || codeOf(error) == NotADatabase;
}

QString setAside(const QString& path, bool journalOnly) {
    const QString journal = QStringLiteral("-wal");
    const QString sharedMemory = QStringLiteral("-shm");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = journalOnly ? path + journal : path;
    QString aside = base + QStringLiteral(".damaged-") + stamp;
    // A name already taken within the same second gets -2, then -3 and so on.
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        aside = base + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
    }
    QFile::rename(base, aside);
    if (journalOnly) {
        // The shared memory only indexes the journal; SQLite builds it anew.
        QFile::remove(path + sharedMemory);
        return aside;
    }
    // SQLite looks for the companions under the database's full name plus suffix, so they follow
    // the new name.
    for (const QString& companion : {journal, sharedMemory}) {
        if (QFileInfo::exists(path + companion)) {
            QFile::rename(path + companion, aside + companion);
        }
    }
    return aside;
}

} // namespace sqlitefile
