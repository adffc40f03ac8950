#pragma once

#include "LogExport.h"
#include "LogReader.h"
#include "PressRecord.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

class LogWriter;
class QThread;

// Every press of every window, kept across runs in one SQLite file, as the program's windows
// see it: on the GUI thread, and never waiting on the file there. A press goes to the
// writer's thread (LogWriter) and is committed, forced to the disk, before record() returns,
// unless another program holds the file longer than KeepWaitMs: then the press waits in
// order, the status says so, and it is written as soon as the lock frees. Reading is
// asked for and answered by signals, from a reader thread of its own (LogReader); exports run
// on theirs (ExportJob). At the end nothing waits for another program's lock: the presses it
// holds back are kept beside the log and written first at the next start (notice() says so).
class RollLog : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 DefaultSizeLimit = 100 * 1024 * 1024;
    // The longest a press waits to be kept before it is shown.
    static constexpr int KeepWaitMs = 30;

    // Nothing is opened or made until the first press or the first look at the log, unless the
    // last run left presses waiting.
    explicit RollLog(QString path, qint64 sizeLimit = DefaultSizeLimit, QObject* parent = nullptr);
    // Stops, and waits for the reader and the writer to end.
    ~RollLog() override;
    // The program is ending: no wait for another program's lock goes on, here or on another
    // thread (markPosted returns); what is not written is kept for the next start.
    void stop();

    // The player's log: the per-user data folder's rolls.sqlite.
    static QString defaultPath();

    // The file presses are kept in: the path given, or the neighbour chosen in its place.
    QString path() const;
    bool isKeeping() const { return m_keeping; }
    void setKeeping(bool keeping);

    enum class Kept { Yes, Waiting, No };
    struct Recorded {
        Kept kept = Kept::No;
        qint64 id = 0;
        explicit operator bool() const { return kept == Kept::Yes; }
    };
    Recorded record(const PressRecord& press);
    // The table's destinations each press from now on is posted to: its posts are in its row,
    // committed with it (PressOutbox reads them); none by default.
    void setPostingTo(QStringList destinations);
    const QStringList& postingTo() const { return m_postTo; }
    // How long record() waits; tools and tests that want every press kept before they go on
    // wait longer.
    void setKeepWait(std::chrono::milliseconds wait) { m_keepWait = wait; }
    // Waits up to timeoutMs until every press asked for is written: for tests and tools.
    bool flush(int timeoutMs = 30000);

    // What is wrong, in one line for the player, with SQLite's text on a details line;
    // empty when the log keeps every press.
    QString problem() const;
    // Every file set aside or passed over this run, each by name, a line each.
    QString notice() const;
    // What the writer last managed, never what it was asked to do.
    struct Writing {
        // The file open for presses; empty while none is.
        QString openIn;
        // The file the last press of this run was committed to; empty before the first, and
        // after one that was not kept.
        QString lastKeptIn;
        // This run's presses committed, and those that were not.
        int kept = 0;
        int notKept = 0;
    };
    Writing writing() const;
    // Presses not yet written, and whether another program holds the log.
    int waiting() const;
    bool othersHoldIt() const;

    // Marks the press's post to destination delivered, through the writer, so that no press
    // waits on another connection's lock; true once it is committed. From any thread: the
    // table's sender calls it from its own, and waits there.
    bool markPosted(qint64 press, const QString& destination,
                    std::chrono::milliseconds wait = std::chrono::seconds(30));
    // Drops every post still waiting for destination, through the writer as a mark is; true
    // once it is committed. From any thread.
    bool dropPosts(const QString& destination,
                   std::chrono::milliseconds wait = std::chrono::seconds(30));

    // Chooses and opens the file now, not at the first press, for those that read it on
    // threads of their own (PressOutbox); path() is known at the next stateChanged().
    void open();

    // Deletes every press there is as it is asked, those of other programs the log has read
    // included; a press recorded after it stays. Answered by cleared(); until then it waits,
    // however long another program holds the file, and isClearing() says so.
    void clear();
    bool isClearing() const { return m_clearsAsked > 0; }

    // Reading, answered by the signals of the same names.
    void readBounds();
    void readPage(qint64 newest, int count);
    void readDice(qint64 id);
    // How many posts to the table wait to be sent, answered by postsWaitingRead.
    void readPostsWaiting();
    // An export of every press, or of those ids, to file; the job is the caller's.
    std::unique_ptr<ExportJob> exportJob(const QString& file, LogExport::Format format,
                                         std::vector<qint64> ids = {});

signals:
    // A press of this program was kept.
    void pressKept(const LoggedPress& press);
    // The presses before oldest were dropped to keep the log within its limit.
    void trimmed(qint64 oldest);
    // How many presses a Clear deleted; none when it could not.
    void cleared(bool done, int count);
    // The problem, the notice or the presses waiting changed.
    void stateChanged();
    void boundsRead(qint64 oldest, qint64 newest);
    void pageRead(qint64 newest, const std::vector<LoggedPress>& presses);
    void diceRead(qint64 id, const std::vector<LoggedDice>& dice);
    void postsWaitingRead(int count);

private:
    void startReader();
    // On the reader's thread.
    LogReader* reader();

    bool m_keeping = true;
    QStringList m_postTo;
    std::chrono::milliseconds m_keepWait{KeepWaitMs};
    // The newest press read or kept: a Clear asked for now deletes it and those before it.
    qint64 m_newestKnown = 0;
    int m_clearsAsked = 0;
    // The reader's work still queued is passed over.
    std::atomic_bool m_closing = false;
    std::unique_ptr<LogWriter> m_writer;
    std::unique_ptr<QThread> m_readerThread;
    QObject* m_readerContext = nullptr;
    std::unique_ptr<LogReader> m_reader;
    // The writer's openings when the reader was made.
    int m_readerOpening = 0;
};
