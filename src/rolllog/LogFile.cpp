#include "LogFile.h"

#include "SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

using namespace sqlitefile;

const QString Journal = QStringLiteral("-wal");

QString neighbour(const QString& path, int n) {
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-%1.").arg(n) +
                               info.suffix());
}

} // namespace

LogFile::Identity LogFile::identify(const QString& path, const Wait& wait) {
    // The first version's logs carry no application id: a press table and version 1.
    static const Owner owner{ApplicationId, SchemaVersion,
                             [](int version, const QStringList& tables) {
                                 return version == 1 && tables.contains(QStringLiteral("press"));
                             }};
    return sqlitefile::identify(path, owner, wait);
}

LogFile::Choice LogFile::choose(const QString& path, const Wait& wait) {
    Choice choice{path, identify(path, wait), {}};
    if (choice.identity.kind != Kind::Foreign && choice.identity.kind != Kind::Newer) {
        return choice;
    }
    choice.passedOver =
        choice.identity.kind == Kind::Newer
            ? tr("%1 was written by a newer version of this program and is left as it was.")
                  .arg(QDir::toNativeSeparators(path))
            : tr("%1 is not a roll log and is left as it was.").arg(QDir::toNativeSeparators(path));
    for (int n = 2; n < 100; ++n) {
        const QString other = neighbour(path, n);
        const Identity identity = identify(other, wait);
        if (identity.kind == Kind::Missing || identity.kind == Kind::Ours ||
            identity.kind == Kind::Busy) {
            choice.path = other;
            choice.identity = identity;
            return choice;
        }
    }
    return choice;
}

bool LogFile::prepare(const QString& path, QString& problem) {
    problem = sqlitefile::problemOf(sqlitefile::prepare(path), words(path));
    return problem.isEmpty();
}

bool LogFile::journalReadable(const QString& path) {
    QFile journal(path + Journal);
    if (!journal.open(QIODevice::ReadOnly) || journal.size() == 0) {
        return true;
    }
    // A journal's header: its magic number, either byte order of its checksums, and format
    // version 3007000.
    const QByteArray head = journal.read(8);
    if (head.size() < 8) {
        return false;
    }
    const quint32 magic = qFromBigEndian<quint32>(head.constData());
    const quint32 version = qFromBigEndian<quint32>(head.constData() + 4);
    return (magic == 0x377f0682 || magic == 0x377f0683) && version == 3007000;
}

QString LogFile::problemOf(const QSqlError& error, const QString& path) {
    return sqlitefile::problemOf(error, path, words(path));
}

sqlitefile::Words LogFile::words(const QString& path) {
    const QString file = QDir::toNativeSeparators(path);
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    return {
        tr("Presses are not being kept: the disk is full."),
        tr("Presses are not being kept: the disk could not be written."),
        tr("Presses are not being kept: another program is using the roll log."),
        tr("Presses are not being kept: the file %1 is read-only.").arg(file),
        tr("Presses are not being kept: the folder %1 cannot be written.").arg(folder),
        tr("Presses are not being kept: the folder %1 cannot be made.").arg(folder),
        tr("Presses are not being kept: the roll log could not be written."),
        tr("Presses are not being kept: %1 is a symbolic link, and the log is kept only in a "
           "file of its own.")
            .arg(file),
        tr("Presses are not being kept: %1")
            .arg(tr("%1 is not a roll log and is left as it was.").arg(file)),
        tr("Presses are not being kept: %1 was written by a newer version of this program and "
           "is left as it was.")
            .arg(file),
        tr("Details: %1"),
    };
}
