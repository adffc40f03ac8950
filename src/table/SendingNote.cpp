/*
 * Keeps a single press id on disk for a log and a destination: write replaces it, read gives it
 * back and clear removes it, all through the one path the constructor works out.
 */
#include "SendingNote.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

SendingNote::SendingNote(const QString& logPath, const QString& destination) {
    // A destination's id is the player's settings' text: its file name is a hash of it.
    const QByteArray name =
        QCryptographicHash::hash(destination.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    m_path = logPath + QStringLiteral(".sending-") + QString::fromLatin1(name);
}

std::optional<qint64> SendingNote::read() const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    bool number = false;
    // The newline from write is trimmed; text that is no number counts as no note.
    const qint64 press = file.read(32).trimmed().toLongLong(&number);
    return number ? std::optional(press) : std::nullopt;
}

bool SendingNote::write(qint64 press) const {
    // The file is replaced only at commit, so a failed write leaves the earlier note whole.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QByteArray::number(press) + '\n');
    return file.commit();
}

void SendingNote::clear() const {
    QFile::remove(m_path);
}
