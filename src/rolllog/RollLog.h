#pragma once

#include "LogExport.h"
#include "LogReader.h"
#include "PressRecord.h"

#include <QObject>
#include <QStringList>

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
// on theirs (ExportJob).
class RollLog : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 DefaultSizeLimit = 100 * 1024 * 1024;
    // The longest a press waits to be kept before it is shown.
    static constexpr int KeepWaitMs = 30;

    // Nothing is opened or made until the first press or the first look at the log.
    explicit RollLog(QString path, qint64 sizeLimit = DefaultSizeLimit, QObject* parent = nullptr);
    ~RollLog() override;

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

    // Deletes every press; answered by cleared().
    void clear();

    // Reading, answered by the signals of the same names.
    void readBounds();
    void readPage(qint64 newest, int count);
    void readDice(qint64 id);
    // An export of every press, or of those ids, to file; the job is the caller's.
    std::unique_ptr<ExportJob> exportJob(const QString& file, LogExport::Format format,
                                         std::vector<qint64> ids = {});

signals:
    // A press of this program was kept.
    void pressKept(const LoggedPress& press);
    // The presses before oldest were dropped to keep the log within its limit.
    void trimmed(qint64 oldest);
    void cleared(bool done);
    // The problem, the notice or the presses waiting changed.
    void stateChanged();
    void boundsRead(qint64 oldest, qint64 newest);
    void pageRead(qint64 newest, const std::vector<LoggedPress>& presses);
    void diceRead(qint64 id, const std::vector<LoggedDice>& dice);

private:
    void startReader();
    // On the reader's thread.
    LogReader* reader();

    bool m_keeping = true;
    QStringList m_postTo;
    std::chrono::milliseconds m_keepWait{KeepWaitMs};
    std::unique_ptr<LogWriter> m_writer;
    std::unique_ptr<QThread> m_readerThread;
    QObject* m_readerContext = nullptr;
    std::unique_ptr<LogReader> m_reader;
    // The writer's openings when the reader was made.
    int m_readerOpening = 0;
};
