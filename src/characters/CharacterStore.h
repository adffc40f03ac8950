#pragma once

#include "Character.h"

#include <QObject>

#include <memory>

class QThread;
class CharacterFile;

// Every character, kept in an SQLite file of its own beside the roll log (never in the log's
// file, so trimming, clearing or setting the log aside never touches a character). The file
// is read and written on a thread of its own, each change one committed transaction forced
// to the disk; the GUI thread never waits on it. Nothing in a file changes before it is known,
// read-only, to be the store's own. Another program's lock is waited out there, and the
// characters are loaded once it frees; a damaged file is set aside and a new one begun, a row
// that cannot be read is set aside in the file and told; a full disk, a symbolic link or a
// file that is not the store's is told in one line. A change that a full disk, a failing disk
// or another program's lock kept out is tried again by itself every second, the newest state
// of each character, until it is kept; what is still waiting at the end is left beside the
// file (<file>.waiting.json, its owner's alone) and kept at the next start that can open it.
class CharacterStore : public QObject {
    Q_OBJECT

public:
    static constexpr qint32 ApplicationId = 0x4B535443; // "KSTC"
    static constexpr int SchemaVersion = 1;

    explicit CharacterStore(QString path, QObject* parent = nullptr);
    ~CharacterStore() override;

    // The player's: characters.sqlite in the per-user data folder.
    static QString defaultPath();

    // Answered by loaded(), once the file could be read.
    void load();
    // Keeps the character; a new one (id 0) is answered with its id by saved().
    void save(const Character& character, quint64 ticket = 0);
    void remove(qint64 id);
    // Waits up to timeoutMs for every change asked for to be done: for tests and tools.
    bool flush(int timeoutMs = 30000);

    QString problem() const { return m_problem; }
    QString notice() const { return m_notice; }

signals:
    void loaded(const QList<Character>& characters);
    void saved(quint64 ticket, qint64 id);
    // The problem or the notice changed.
    void stateChanged();

private:
    friend class CharacterFile;
    void setState(const QString& problem, const QString& notice);

    std::unique_ptr<QThread> m_thread;
    CharacterFile* m_file = nullptr;
    QString m_problem;
    QString m_notice;
};
