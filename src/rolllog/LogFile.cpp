/*
 * Decides which file serves as the roll log and words what the user is told when one cannot. The
 * look into a file and the preparing of it are left to sqlitefile, which gets this program's
 * application id, schema version and first-version test from here. choose builds on identify: it
 * settles on the wanted path or a numbered neighbour, and returns the reason when the wanted one
 * was passed over. The wording of failures comes from words, which prepare and problemOf both hand
 * on.
 */
#include "LogFile.h"

#include "SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

using namespace sqlitefile;

// SQLite names a database's write-ahead log by adding this to the whole file name, extension
// included.
const QString Journal = QStringLiteral("-wal");

QString neighbour(const QString& path, int n) {
    const QFileInfo info(path);
    // "rolls.db" with 2 becomes "rolls-2.db" in the same folder, and "my.rolls.db" becomes
    // "my.rolls-2.db". Only the literal goes through arg, so a percent sign in the user's file
    // name is kept as it is.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-%1.").arg(n) +
                               info.suffix());
}

} // namespace

bool LogFile::isFirstVersionLog(int version, const sqlitefile::Tables& tables) {
    // The first version's press table, as Migrations reads it; any other file at version 1
    // is another program's.
    static const QStringList FirstColumns{QStringLiteral("id"),       QStringLiteral("at"),
                                          QStringLiteral("window"),   QStringLiteral("test"),
                                          QStringLiteral("entries"),  QStringLiteral("result"),
                                          QStringLiteral("all_ones"), QStringLiteral("reroll_of"),
                                          QStringLiteral("labels"),   QStringLiteral("dice")};
    const auto press = tables.find(QStringLiteral("press"));
    if (version != 1 || press == tables.end()) {
        return false;
    }
    // Both lists are sorted as copies, so the order of the columns does not matter, but the set
    // must match exactly: one column more, fewer or spelled differently and the file is not ours.
    QStringList columns = *press;
    columns.sort();
    QStringList first = FirstColumns;
    first.sort();
    return columns == first;
}

LogFile::Identity LogFile::identify(const QString& path, const Wait& wait) {
    // The first version's logs carry no application id: they are known by their press table.
    static const Owner owner{ApplicationId, SchemaVersion, &LogFile::isFirstVersionLog};
    // The namespace is needed: a bare identify would find this method first.
    return sqlitefile::identify(path, owner, wait);
}

QString LogFile::passedOverBecause(Kind kind, const QString& path) {
    const QString file = QDir::toNativeSeparators(path);
    switch (kind) {
    case Kind::Newer:
        return tr("%1 was written by a newer version of this program and is left as it was.")
            .arg(file);
    case Kind::Folder:
        return tr("%1 is a folder, not a roll log, and is left as it was.").arg(file);
    // Foreign ends here, as does any kind without a wording of its own, and gets the general
    // sentence below.
    default:
        break;
    }
    return tr("%1 is not a roll log and is left as it was.").arg(file);
}

QString LogFile::setAsideNotice(const QString& aside) {
    return tr("The roll log was damaged: it was set aside as %1 and a new log begun.")
        .arg(QFileInfo(aside).fileName());
}

// Tries the path itself, then neighbours 2 to 99, and takes the first that will do. If rolls.db is
// foreign and rolls-2.db a folder, a missing rolls-3.db is chosen, while passedOver still explains
// rolls.db.
LogFile::Choice LogFile::choose(const QString& path, const Wait& wait) {
    Choice choice{path, identify(path, wait), {}};
    const auto passedOver = [](Kind kind) {
        return kind == Kind::Foreign || kind == Kind::Folder || kind == Kind::Newer;
    };
    // Here the kinds to refuse are listed, but in the loop the kinds to accept; a new Kind on
    // neither list would be taken at the path itself and skipped at a neighbour.
    if (!passedOver(choice.identity.kind)) {
        return choice;
    }
    choice.passedOver = passedOverBecause(choice.identity.kind, path);
    for (int n = 2; n < 100; ++n) {
        const QString other = neighbour(path, n);
        const Identity identity = identify(other, wait);
        // A damaged log of ours is chosen to be set aside, and told, not passed over.
        if (identity.kind == Kind::Missing || identity.kind == Kind::Ours ||
            identity.kind == Kind::Busy || identity.kind == Kind::Damaged) {
            choice.path = other;
            choice.identity = identity;
            return choice;
        }
    }
    // With no neighbour fit, the choice keeps the original path and its refused identity, so a
    // caller must look at identity.kind and not take the path as usable.
    return choice;
}

bool LogFile::prepare(const QString& path, QString& problem) {
    // An empty text means success, and problem is overwritten either way, so nothing from an
    // earlier call lingers.
    problem = sqlitefile::problemOf(sqlitefile::prepare(path), words(path));
    return problem.isEmpty();
}

// Judges only the first 8 bytes, not the checksums or frames after them. A journal that is absent,
// empty or cannot be opened counts as readable.
bool LogFile::journalReadable(const QString& path) {
    QFile journal(path + Journal);
    if (!journal.open(QIODevice::ReadOnly) || journal.size() == 0) {
        return true;
    }
    // A journal's header: its magic number, either byte order of its checksums, and format
    // version 3007000.
    const QByteArray head = journal.read(8);
    // One to seven bytes cannot hold both numbers read below.
    if (head.size() < 8) {
        return false;
    }
    // SQLite writes these header fields big-endian on every machine, so 00 2d e2 18 is 3007000.
    const quint32 magic = qFromBigEndian<quint32>(head.constData());
    const quint32 version = qFromBigEndian<quint32>(head.constData() + 4);
    return (magic == 0x377f0682 || magic == 0x377f0683) && version == 3007000;
}

QString LogFile::problemOf(const QSqlError& error, const QString& path) {
    return sqlitefile::problemOf(error, path, words(path));
}

sqlitefile::Words LogFile::words(const QString& path) {
    const QString file = QDir::toNativeSeparators(path);
    // Made absolute, so that a log given by a bare file name still names a real folder in the
    // messages.
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // Filled by position: the order must follow the fields of sqlitefile::Words, since two swapped
    // texts would still compile and tell the user the wrong reason. The "Details" text keeps its
    // %1 open here, unlike the others, which are complete.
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
        tr("Presses are not being kept: %1").arg(passedOverBecause(Kind::Folder, path)),
    };
}
