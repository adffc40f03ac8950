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

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions FolderOwnerOnly = OwnerOnly | QFileDevice::ExeOwner;

const QString Journal = QStringLiteral("-wal");
const QString SharedMemory = QStringLiteral("-shm");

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
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            problem = tr("Presses are not being kept: the folder %1 cannot be made.")
                          .arg(QDir::toNativeSeparators(folder));
            return false;
        }
        QFile::setPermissions(folder, FolderOwnerOnly);
    }
    if (!info.exists()) {
        QFile file(path);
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
    for (const QString& file : {path, path + Journal, path + SharedMemory}) {
        if (QFileInfo::exists(file)) {
            QFile::setPermissions(file, OwnerOnly);
        }
    }
    return true;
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
    const QString details = error.text().trimmed();
    return details.isEmpty() ? problem : problem + u'\n' + tr("Details: %1").arg(details);
}
