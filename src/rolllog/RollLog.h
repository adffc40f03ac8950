#pragma once

#include "PressRecord.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

// Copies a log's write-ahead journal into its file, on a thread of its own, with a connection
// of its own for each copy, so that no press waits for the copying.
class Checkpointer : public QObject {
    Q_OBJECT

public:
    Checkpointer(QString path, std::atomic<bool>& pending);
    // In the checkpointer's thread.
    void checkpoint();

private:
    QString m_path;
    std::atomic<bool>& m_pending;
};

// Every press of every window, kept across runs in one SQLite file. Each press is one
// committed transaction before record() returns; the journal is a write-ahead log, so a press
// whose record returned survives the program being killed. The newest presses are kept up to
// a size limit, the oldest dropped first. A damaged file is set aside and a new log begun; a
// log that cannot be written never stops a roll, it says why instead. Two programs may append
// to one file at once: each waits for the other's transaction.
class RollLog : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 DefaultSizeLimit = 100 * 1024 * 1024;
    // The version of the tables this program writes; an older file is brought up to it.
    static constexpr int SchemaVersion = 1;

    // The file is opened with the first press or the first look at the log.
    explicit RollLog(QString path, qint64 sizeLimit = DefaultSizeLimit, QObject* parent = nullptr);
    ~RollLog() override;

    // The player's log: the per-user data folder's rolls.sqlite.
    static QString defaultPath();

    // Whether the player keeps a log, as the Roll Log window last set it; yes at first.
    static bool keepingSetting();
    static void saveKeepingSetting(bool keeping);

    QString path() const { return m_path; }
    bool isKeeping() const { return m_keeping; }
    void setKeeping(bool keeping);

    // Records the press; its row, or nothing when it was not kept (see problem()).
    std::optional<qint64> record(const PressRecord& press);

    // What is wrong, in one line for the player; empty when the log keeps every press.
    QString problem() const { return m_problem; }
    // A damaged file set aside at opening, for the player to be told once.
    QString setAside() const { return m_setAside; }

    // The open database, for a view of the log; invalid when it cannot be opened.
    QSqlDatabase database();
    std::vector<LoggedDice> diceOf(qint64 id);
    // Deletes every press.
    bool clear();

    enum class Format { Csv, Text };
    // Writes the presses of these rows (all, when empty), oldest first.
    bool exportTo(QIODevice& out, Format format, const std::vector<qint64>& ids = {});

signals:
    // A press was recorded, or the log was cleared or begun anew.
    void changed();
    void problemChanged();

private:
    bool ensureOpen();
    bool open();
    void close();
    enum class Opening { Ready, Damaged, Unusable };
    Opening migrate();
    void setAsideDamaged();
    void trimToLimit();
    // Has the journal copied into the file once it has grown past a few presses.
    void checkpointWhenLarge();
    // Keeps the error in the problem line; true when it means the file is damaged.
    bool noteFailure(const QSqlError& error);
    void setProblem(const QString& problem);

    QString m_path;
    qint64 m_sizeLimit;
    QString m_connection;
    bool m_keeping = true;
    bool m_open = false;
    // The last failure was another program's lock, not a fault.
    bool m_openBusy = false;
    QString m_problem;
    QString m_setAside;
    std::optional<qint64> m_lastId;
    std::optional<QSqlQuery> m_insert;
    std::unique_ptr<QThread> m_checkpointThread;
    std::atomic<bool> m_checkpointPending = false;
    Checkpointer* m_checkpointer = nullptr;
};
