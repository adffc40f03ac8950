/*
 * Keeps a destination's last delivered press, its link and the link before it as JSON in one small
 * file, replaced whole by each write. previousFor compares the press it is asked about with the
 * noted one to tell a repeated post from a new one.
 */
#include "ChainNote.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

ChainNote::ChainNote(const QString& logPath, const QString& destination) {
    // A destination's id is the player's settings' text: its file name is a hash of it.
    const QByteArray name =
        QCryptographicHash::hash(destination.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // Sixteen hex digits are the hash's first 8 bytes. Changing the hash or this length would
    // leave existing notes unfound.
    m_path = logPath + QStringLiteral(".chain-") + QString::fromLatin1(name);
}

QString ChainNote::previousFor(qint64 press) const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QJsonObject note = QJsonDocument::fromJson(file.read(1024)).object();
    // With press 7, link B and previous A in the note, asking for 7 gives A and asking for 8 gives
    // B.
    const bool again = note.value(QStringLiteral("press")).toInteger() == press;
    return note.value(again ? QStringLiteral("previous") : QStringLiteral("link")).toString();
}

bool ChainNote::write(qint64 press, const QString& link, const QString& previous) const {
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QJsonObject note{{QStringLiteral("press"), press},
                           {QStringLiteral("link"), link},
                           {QStringLiteral("previous"), previous}};
    file.write(QJsonDocument(note).toJson(QJsonDocument::Compact));
    // The old note is replaced only here, so a write cut short leaves it whole.
    return file.commit();
}

void ChainNote::clear() const {
    QFile::remove(m_path);
}
