/*
 * Keeps the GUI thread away from the log's file by handing writes to LogWriter and reads to a
 * reader thread. The writer gives each piece of work a number, and record(), markPosted() and
 * dropPosts() wait on that number for a limited time. Reads are queued to the reader's thread,
 * which starts with the first of them, and their answers are posted back here and emitted as
 * signals. Kept presses, bounds and pages all raise m_newestKnown, which is the limit clear()
 * hands to the writer.
 */
#include "RollLog.h"

#include "DiceBlob.h"
#include "LogWriter.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

using namespace std::chrono_literals;

namespace {

QString json(const QJsonObject& facts) {
    return QString::fromUtf8(QJsonDocument(facts).toJson(QJsonDocument::Compact));
}

// How long the reader waits for the writer to choose the file.
constexpr auto ChoosingWait = 10s;

} // namespace

RollLog::RollLog(QString path, qint64 sizeLimit, QObject* parent)
    : QObject(parent) {
    qRegisterMetaType<LoggedPress>();
    LogWriter::Events events;
    // Each is told on the writer's thread and handed to this one; none is told once this
    // object is gone.
    events.kept = [this](const LoggedPress& press) {
        // The press is captured by value because this runs later, when the writer's reference may
        // no longer hold. m_newestKnown and m_clearsAsked are changed only on this object's
        // thread, which is why they need no lock.
        QMetaObject::invokeMethod(this, [this, press] {
            m_newestKnown = std::max(m_newestKnown, press.id);
            emit pressKept(press);
        });
    };
    events.stateChanged = [this] { QMetaObject::invokeMethod(this, &RollLog::stateChanged); };
    events.trimmed = [this](qint64 oldest) {
        QMetaObject::invokeMethod(this, [this, oldest] { emit trimmed(oldest); });
    };
    events.cleared = [this](bool done, int count) {
        QMetaObject::invokeMethod(this, [this, done, count] {
            m_clearsAsked = std::max(0, m_clearsAsked - 1);
            emit cleared(done, count);
        });
    };
    m_writer = std::make_unique<LogWriter>(std::move(path), sizeLimit, std::move(events));
}

RollLog::~RollLog() {
    stop();
    if (m_readerThread) {
        // The reader is destroyed on the thread that made it. The blocking call gets its turn
        // after the reads queued before it, and those not yet begun are passed over because stop()
        // has set m_closing.
        QMetaObject::invokeMethod(
            m_readerContext, [this] { m_reader.reset(); }, Qt::BlockingQueuedConnection);
        m_readerThread->quit();
        m_readerThread->wait();
        // Deleted only once its thread has ended, so no queued call can still be running on it.
        delete m_readerContext;
    }
    // Goes after the reader's thread, since reader() calls the writer.
    m_writer.reset();
}

void RollLog::stop() {
    // Set before the writer is stopped, so that no further queued read begins while it is
    // stopping.
    m_closing = true;
    m_writer->stop();
}

QString RollLog::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/rolls.sqlite");
}

QString RollLog::path() const {
    return m_writer->state().path;
}

void RollLog::setKeeping(bool keeping) {
    m_keeping = keeping;
}

void RollLog::setPostingTo(QStringList destinations) {
    m_postTo = std::move(destinations);
}

RollLog::Recorded RollLog::record(const PressRecord& press) {
    // Null texts are made empty because a null window has a meaning of its own among the waiting
    // entries: a forget for every window. The dice stay empty here and are encoded below only if
    // the press is to be kept.
    PressRow row{
        QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs),
        press.window.isNull() ? QStringLiteral("") : press.window,
        press.test.isNull() ? QStringLiteral("") : press.test,
        json(press.entries),
        json(press.outcome),
        press.everyOneAOne,
        press.reroll,
        diceblob::labelsText(press.dice),
        {},
        m_postTo,
    };
    if (!m_keeping) {
        // A press that is not kept is still the last one of its window's test. The writer forgets
        // the one before it, so that a later re-roll is not tied to a press it did not roll again.
        m_writer->forgetLast(row);
        return {};
    }
    row.dice = diceblob::encode(press.dice);
    const quint64 number = m_writer->enqueue(std::move(row));
    const auto [written, id] = m_writer->waitFor(number, m_keepWait);
    switch (written) {
    case LogWriter::Written::Kept:
        return {Kept::Yes, id};
    // The wait ran out with the press still queued, so it has no id yet; pressKept brings the id
    // once the press is committed.
    case LogWriter::Written::Waiting:
        emit stateChanged();
        return {Kept::Waiting, 0};
    case LogWriter::Written::NotKept:
        break;
    }
    return {};
}

bool RollLog::flush(int timeoutMs) {
    return m_writer->waitForAll(std::chrono::milliseconds(timeoutMs));
}

QString RollLog::problem() const {
    return m_writer->state().problem;
}

QString RollLog::notice() const {
    return m_writer->state().notices.join(u'\n');
}

RollLog::Writing RollLog::writing() const {
    // One copy of the state fills all four fields, so they agree with each other. They are given
    // by position and must keep the order of Writing's members.
    const LogWriter::State state = m_writer->state();
    return {state.openIn, state.lastKeptIn, state.kept, state.notKept};
}

int RollLog::waiting() const {
    return m_writer->state().waiting;
}

bool RollLog::othersHoldIt() const {
    return m_writer->state().busy;
}

bool RollLog::markPosted(qint64 press, const QString& destination, std::chrono::milliseconds wait) {
    const quint64 number = m_writer->markPosted(press, destination);
    // False also covers a wait that ran out, not just a mark that could not be kept.
    return m_writer->waitFor(number, wait).first == LogWriter::Written::Kept;
}

bool RollLog::dropPosts(const QString& destination, std::chrono::milliseconds wait) {
    const quint64 number = m_writer->dropPosts(destination);
    return m_writer->waitFor(number, wait).first == LogWriter::Written::Kept;
}

void RollLog::open() {
    // An empty path means that no file has been chosen yet; after that a call here does nothing.
    if (m_writer->state().path.isEmpty()) {
        m_writer->open(m_keeping);
    }
}

void RollLog::clear() {
    ++m_clearsAsked;
    // The limit is fixed as the Clear is asked for: with 120 the newest known, a press recorded
    // later as 121 stays.
    m_writer->clear(m_newestKnown);
    emit stateChanged();
}

LogReader* RollLog::reader() {
    // A file set aside since, or passed over, is read no more: the writer's file is.
    const LogWriter::State state = m_writer->state();
    // The openings are compared as well as the path, since a file set aside can be followed by a
    // new one of the same name.
    if (m_reader && (state.openings != m_readerOpening || state.path != m_reader->path())) {
        m_reader.reset();
    }
    if (!m_reader) {
        // The writer chooses the file: until it has, there is nothing to read.
        if (state.path.isEmpty()) {
            m_writer->open(m_keeping);
        }
        // Blocks for up to ChoosingWait, which only the reader's thread may do. Without a path the
        // callers get null and answer with empty results.
        const QString path = m_writer->waitForPath(ChoosingWait);
        if (path.isEmpty()) {
            return nullptr;
        }
        m_readerOpening = m_writer->state().openings;
        m_reader = std::make_unique<LogReader>(path);
    }
    return m_reader.get();
}

namespace {

template <typename Work>
void onThread(QObject* context, const std::atomic_bool& closing, Work work) {
    QMetaObject::invokeMethod(
        context,
        [&closing, work = std::move(work)]() mutable {
            // The flag is read when the work's turn comes, not when it is queued, so a stop() in
            // between is noticed. It is held by reference, which is sound because the destructor
            // waits for this thread before the members go.
            if (!closing) {
                work();
            }
        },
        Qt::QueuedConnection);
}

} // namespace

void RollLog::startReader() {
    if (m_readerThread) {
        return;
    }
    m_readerThread = std::make_unique<QThread>();
    m_readerThread->setObjectName(QStringLiteral("roll log reader"));
    // Work queued to this object runs on the thread it lives on. It has no parent because Qt does
    // not move an object with a parent to another thread; the destructor deletes it.
    m_readerContext = new QObject;
    m_readerContext->moveToThread(m_readerThread.get());
    m_readerThread->start();
}

void RollLog::readBounds() {
    startReader();
    onThread(m_readerContext, m_closing, [this] {
        LogReader* log = reader();
        const LogReader::Bounds bounds = log ? log->bounds() : LogReader::Bounds{};
        QMetaObject::invokeMethod(this, [this, bounds] {
            // An empty log is answered with 0 as its newest press, and never lowers the newest
            // known.
            m_newestKnown = std::max(m_newestKnown, bounds.empty() ? 0 : bounds.newest);
            emit boundsRead(bounds.oldest, bounds.empty() ? 0 : bounds.newest);
        });
    });
}

void RollLog::readPage(qint64 newest, int count) {
    startReader();
    onThread(m_readerContext, m_closing, [this, newest, count] {
        LogReader* log = reader();
        auto presses = log ? log->page(newest, count) : std::vector<LoggedPress>{};
        QMetaObject::invokeMethod(this, [this, newest, presses = std::move(presses)] {
            if (!presses.empty()) {
                // Pages come newest first, so the front press has the highest id. Counting it here
                // lets a Clear cover presses of other programs once they have been read.
                m_newestKnown = std::max(m_newestKnown, presses.front().id);
            }
            emit pageRead(newest, presses);
        });
    });
}

void RollLog::readDice(qint64 id) {
    startReader();
    onThread(m_readerContext, m_closing, [this, id] {
        LogReader* log = reader();
        auto dice = log ? log->dice(id) : std::vector<LoggedDice>{};
        QMetaObject::invokeMethod(this,
                                  [this, id, dice = std::move(dice)] { emit diceRead(id, dice); });
    });
}

void RollLog::readPostsWaiting() {
    startReader();
    onThread(m_readerContext, m_closing, [this] {
        LogReader* log = reader();
        const int count = log ? log->postsWaiting() : 0;
        QMetaObject::invokeMethod(this, [this, count] { emit postsWaitingRead(count); });
    });
}

std::unique_ptr<ExportJob> RollLog::exportJob(const QString& file, LogExport::Format format,
                                              std::vector<qint64> ids) {
    // The job is given the path, not m_reader, which belongs to the reader's thread.
    return std::make_unique<ExportJob>(path(), file, format, std::move(ids));
}
