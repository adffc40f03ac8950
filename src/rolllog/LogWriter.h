#pragma once

#include "PressRecord.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QThread;

namespace waitingpresses {
struct Entry;
}

// A press as its row holds it.
struct PressRow {
    // The window and test a re-roll re-rolls in: each window's test re-rolls its own last press.
    QString lane() const { return window + u'/' + test; }

    QString at;
    QString window;
    QString test;
    QString entries;
    QString outcome;
    bool everyOneAOne = false;
    bool reroll = false;
    QString labels;
    QByteArray dice;
    // The destinations of the table it is to be posted to, written in its row.
    QStringList postTo;
};

// Writes the log on a thread of its own, in the order presses come, each press one committed
// transaction forced to the disk. Another program's lock is waited out there, never by the
// caller: a press waits in the queue, in order, until the lock frees. It is the only writer of
// the log in the program: it also opens the file (with every check of LogFile), marks and
// drops posts, clears the log, and, once a press's waiter has its answer, trims the log to its
// size limit and keeps the journal within its bound. What another program's lock holds back
// as the program ends is left beside the log (WaitingPresses) and written first at the next
// start.
class LogWriter {
public:
    // Called on the writer's thread.
    struct Events {
        std::function<void(const LoggedPress&)> kept;
        std::function<void()> stateChanged;
        std::function<void(qint64 oldest)> trimmed;
        std::function<void(bool done, int count)> cleared;
    };
    // What the writer last managed, never what it was asked to do.
    struct State {
        // Why presses are not being kept; empty when they are.
        QString problem;
        // Every file set aside or passed over this run, by name, in order.
        QStringList notices;
        // Presses queued and not yet written.
        int waiting = 0;
        // Another program holds the log's lock.
        bool busy = false;
        // The file presses go to, once it has been chosen.
        QString path;
        // Choosing is over: path is the file, or empty where none could be used.
        bool chosen = false;
        // The file open for presses; empty while none is.
        QString openIn;
        // How often a file was opened: a file set aside and begun again is another.
        int openings = 0;
        // The file the last press of this run was committed to; empty before the first, and
        // after one that was not kept.
        QString lastKeptIn;
        // This run's presses committed, and those that were not.
        int kept = 0;
        int notKept = 0;
    };
    // The journal is kept within this much: copied into the file before it holds it, and cut
    // back to it.
    static constexpr qint64 JournalBound = 4 * 1024 * 1024;

    LogWriter(QString path, qint64 sizeLimit, Events events);
    // Stops, and waits for the thread to end.
    ~LogWriter();
    // The program is ending: what is queued is written where no lock holds it, and a wait for
    // another program's lock ends at its next try; what that leaves is kept for the next
    // start. Waits for the writer are over once it has ended. From any thread, at once.
    void stop();

    // Queues the press; its number, to wait for once. Numbers follow the queue's order.
    quint64 enqueue(PressRow row);
    // Queues the mark that the press's post to destination was delivered; its number, to
    // wait for once (Kept once it is committed). From any thread.
    quint64 markPosted(qint64 press, const QString& destination);
    // Queues dropping every post still waiting for destination; its number, to wait for once.
    quint64 dropPosts(const QString& destination);
    // A press not kept: the next re-roll of its window's test points at none.
    void forgetLast(const PressRow& row);
    // Deletes the presses there are as it is asked: those up to shownNewest, and those this
    // writer has kept or has queued; presses queued after it stay.
    void clear(qint64 shownNewest);
    // Chooses the file, and opens it where it exists or create is set.
    void open(bool create);

    enum class Written { Kept, NotKept, Waiting };
    // Waits at most timeout for the job numbered so; its id when kept. Its outcome is kept
    // until this collects it or gives up (Waiting), so each number is waited for once.
    std::pair<Written, qint64> waitFor(quint64 job, std::chrono::milliseconds timeout);
    // Waits at most timeout until everything queued is done; false when it is not.
    bool waitForAll(std::chrono::milliseconds timeout);
    // Waits at most timeout until the file is chosen; its path, or empty where none was or
    // none could be.
    QString waitForPath(std::chrono::milliseconds timeout);
    State state() const;

private:
    struct Command {
        enum class Kind { Press, Forget, Clear, Open, Mark, DropPosts, Merge } kind = Kind::Press;
        quint64 number = 0;
        bool create = true;
        PressRow row;
        // A post to mark delivered: its press, and its destination in row.postTo.
        qint64 posted = 0;
        // A Clear Log: the presses up to this id go.
        qint64 upTo = 0;
        // Queued before a Clear Log: it goes with it.
        bool beforeClear = false;
        // The presses of the last run it writes (Merge).
        int presses = 0;
        // Its effect is committed.
        bool done = false;
    };
    void run();
    void push(Command command);
    // Numbers the command and queues it, under one lock: jobs run in the order of their
    // numbers, and each number's outcome is waited for.
    quint64 pushNumbered(Command command);
    void answer(quint64 job, Written written, qint64 id);
    void process(Command& command);
    bool ensureOpen(bool create);
    bool openChosen(const QString& path);
    QSqlError openAndMigrate(const QString& path, bool& newer);
    void close();
    std::optional<qint64> lastIn(const QString& lane) const;
    void forget(const PressRow& lane);
    struct Written_ {
        qint64 id = 0;
        std::optional<qint64> rerollOf;
    };
    std::optional<Written_> write(const PressRow& row);
    std::optional<Written_> writeRow(const PressRow& row);
    // Runs attempt again while another program holds the lock (saying so), until it is done
    // or the program has ended and its grace is over.
    QSqlError untilFree(const std::function<QSqlError()>& attempt);
    bool writeMark(qint64 press, const QString& destination);
    bool dropWaitingPosts(const QString& destination);
    // Runs work with its commit left to the next press's flush to the disk: what a power cut
    // may take back is done again (a trim) or sent again (a post marked).
    QSqlError unsynced(const std::function<QSqlError()>& work);
    void trimToLimit(qint64 newest);
    void boundJournal();
    // How many presses went; none when they could not.
    std::optional<int> clearUpTo(qint64 upTo);
    // What the last run left waiting: queued first, written first.
    void takeEarlier();
    bool merge(const Command& command);
    // What is still queued, for the next start.
    void leaveWaiting();
    void setProblem(const QString& problem);
    void addNotice(const QString& notice);
    void setPath(const QString& path);
    void setChosen();
    void setOpenIn(const QString& path);
    void setBusy(bool busy);
    bool stopping() const;

    const QString m_requested;
    const qint64 m_sizeLimit;
    const Events m_events;
    const QString m_connection;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Command> m_queue;
    quint64 m_nextNumber = 1;
    // Each numbered job's outcome once it is done, until its waiter collects it or gives up.
    std::map<quint64, std::optional<std::pair<Written, qint64>>> m_outcomes;
    bool m_stop = false;
    // The thread has ended: nothing more is written.
    bool m_ended = false;
    State m_state;
    // The newest press this writer kept, and those kept since a Clear Log queued after them.
    qint64 m_newestWritten = 0;
    std::vector<qint64> m_clearIds;

    // The writer thread's own.
    bool m_open = false;
    bool m_damaged = false;
    // The last press kept of each window's test (its lane, laneOf): a re-roll names the one of
    // its own lane, whatever other windows pressed in between. None where that press was not
    // kept.
    std::map<QString, qint64> m_lastInLane;
    // About what commits added to the journal since it was last copied into the file.
    qint64 m_journalSince = 0;
    // Presses whose posts still waited, dropped by trims in this run.
    int m_unpostedDropped = 0;
    QString m_droppedNotice;
    std::optional<QSqlQuery> m_insert;
    // A wait for another program's lock ended because the program is.
    mutable bool m_cutShort = false;
    std::vector<waitingpresses::Entry> m_earlier;
    std::unique_ptr<QThread> m_thread;
};
