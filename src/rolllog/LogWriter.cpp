#include "LogWriter.h"

#include "LogFile.h"
#include "Migrations.h"
#include "PostList.h"
#include "SqliteFile.h"
#include "WaitingPresses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <QVariant>

namespace {

// Large pages: the largest press's 256 KiB of dice take 4 pages of the journal, not 64.
constexpr int PageSize = 64 * 1024;
// A trim takes the log this share of its limit below it: the presses after it do not trim.
constexpr qint64 TrimMargin = 32;
// The journal is copied into the file once presses have added about this much to it, so that
// it stays within its bound with the press that passes this.
constexpr qint64 CheckpointAt = LogWriter::JournalBound * 3 / 4;
// A journal this far past its bound is cut back even if that waits for a reader.
constexpr qint64 FarPastBound = 4 * LogWriter::JournalBound;

// An empty text is stored as one, never as NULL.
QString text(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

void bindPress(QSqlQuery& insert, const PressRow& row, std::optional<qint64> rerollOf) {
    const QVariant values[] = {
        text(row.at),
        text(row.window),
        text(row.test),
        text(row.entries),
        text(row.outcome),
        row.everyOneAOne ? 1 : 0,
        rerollOf ? QVariant(*rerollOf) : QVariant(),
        row.reroll ? 1 : 0,
        text(row.labels),
        row.dice,
        row.postTo.isEmpty() ? QVariant()
                             : QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)),
        row.postTo.isEmpty() ? QVariant() : QVariant(postlist::text(row.postTo)),
    };
    for (int i = 0; i < int(std::size(values)); ++i) {
        insert.bindValue(i, values[i]);
    }
}

LoggedPress loggedOf(const PressRow& row, qint64 id, std::optional<qint64> rerollOf) {
    return {id,
            QDateTime::fromString(row.at, Qt::ISODateWithMs),
            row.window,
            row.test,
            QJsonDocument::fromJson(row.entries.toUtf8()).object(),
            QJsonDocument::fromJson(row.outcome.toUtf8()).object(),
            row.everyOneAOne,
            rerollOf,
            {},
            {},
            0,
            int(row.postTo.size()),
            row.reroll};
}

using waitingpresses::Entry;

// What came before the last Clear Log went with it.
std::vector<Entry> sinceLastClear(std::vector<Entry> entries) {
    auto from = entries.begin();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (entry->kind == Entry::Kind::Clear) {
            from = entry;
        }
    }
    return {std::make_move_iterator(from), std::make_move_iterator(entries.end())};
}

} // namespace

LogWriter::LogWriter(QString path, qint64 sizeLimit, Events events)
    : m_requested(std::move(path))
    , m_sizeLimit(sizeLimit)
    , m_events(std::move(events))
    , m_connection(QStringLiteral("rolllog-writer-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    // Comes last, as run uses the other members at once. The file is not touched here, only on the
    // new thread.
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->setObjectName(QStringLiteral("roll log writer"));
    m_thread->start();
}

LogWriter::~LogWriter() {
    stop();
    m_thread->wait();
}

void LogWriter::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
}

bool LogWriter::stopping() const {
    std::lock_guard lock(m_mutex);
    // Only ever asked while another program holds the lock.
    m_cutShort = m_cutShort || m_stop;
    return m_stop;
}

// waiting grows under the same lock as the queue, so no reader of the state sees one without the
// other. Only presses count.
void LogWriter::push(Command command) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(command));
        if (m_queue.back().kind == Command::Kind::Press) {
            ++m_state.waiting;
        }
    }
    m_changed.notify_all();
}

quint64 LogWriter::pushNumbered(Command command) {
    quint64 number = 0;
    {
        std::lock_guard lock(m_mutex);
        number = m_nextNumber++;
        command.number = number;
        m_outcomes.emplace(number, std::nullopt);
        if (command.kind == Command::Kind::Press) {
            ++m_state.waiting;
        }
        m_queue.push_back(std::move(command));
    }
    m_changed.notify_all();
    return number;
}

quint64 LogWriter::enqueue(PressRow row) {
    return pushNumbered({Command::Kind::Press, 0, true, std::move(row)});
}

quint64 LogWriter::markPosted(qint64 press, const QString& destination) {
    Command command{Command::Kind::Mark, 0, true, {}, press};
    command.row.postTo = QStringList{destination};
    return pushNumbered(std::move(command));
}

quint64 LogWriter::dropPosts(const QString& destination) {
    Command command{Command::Kind::DropPosts, 0, true, {}};
    command.row.postTo = QStringList{destination};
    return pushNumbered(std::move(command));
}

void LogWriter::forgetLast(const PressRow& row) {
    Command command{Command::Kind::Forget, 0, true, {}};
    command.row.window = row.window;
    command.row.test = row.test;
    push(std::move(command));
}

void LogWriter::clear(qint64 shownNewest) {
    {
        std::lock_guard lock(m_mutex);
        Command command{Command::Kind::Clear, 0, true, {}};
        command.upTo = std::max(shownNewest, m_newestWritten);
        // What is queued was there before the player asked; what comes later stays.
        for (Command& queued : m_queue) {
            queued.beforeClear = true;
        }
        m_queue.push_back(std::move(command));
    }
    m_changed.notify_all();
}

void LogWriter::open(bool create) {
    push({Command::Kind::Open, 0, create, {}});
}

std::pair<LogWriter::Written, qint64> LogWriter::waitFor(quint64 job,
                                                         std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    const auto outcome = m_outcomes.find(job);
    if (outcome == m_outcomes.end()) {
        return {Written::NotKept, 0};
    }
    // A writer that has ended answers no more: its job waits for the next start.
    const bool done =
        m_changed.wait_for(lock, timeout, [&] { return outcome->second.has_value() || m_ended; });
    const auto answer = outcome->second ? *outcome->second
                        : done          ? std::pair{Written::NotKept, qint64{0}}
                                        : std::pair{Written::Waiting, qint64{0}};
    // Collected, or given up: no one asks for it again.
    m_outcomes.erase(outcome);
    return answer;
}

void LogWriter::answer(quint64 job, Written written, qint64 id) {
    {
        std::lock_guard lock(m_mutex);
        if (const auto outcome = m_outcomes.find(job); outcome != m_outcomes.end()) {
            outcome->second = std::pair{written, id};
        }
    }
    m_changed.notify_all();
}

bool LogWriter::waitForAll(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_queue.empty() || m_ended; });
}

QString LogWriter::waitForPath(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [&] { return m_state.chosen || m_stop; });
    return m_state.path;
}

LogWriter::State LogWriter::state() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

// The same text again is dropped, so a row of presses failing for one reason signals once. An
// empty text takes the problem away.
void LogWriter::setProblem(const QString& problem) {
    {
        std::lock_guard lock(m_mutex);
        if (m_state.problem == problem) {
            return;
        }
        m_state.problem = problem;
    }
    m_events.stateChanged();
}

void LogWriter::addNotice(const QString& notice) {
    {
        std::lock_guard lock(m_mutex);
        m_state.notices << notice;
    }
    m_events.stateChanged();
}

void LogWriter::setPath(const QString& path) {
    std::lock_guard lock(m_mutex);
    m_state.path = path;
}

void LogWriter::setChosen() {
    {
        std::lock_guard lock(m_mutex);
        m_state.chosen = true;
    }
    m_changed.notify_all();
    m_events.stateChanged();
}

void LogWriter::setOpenIn(const QString& path) {
    {
        std::lock_guard lock(m_mutex);
        if (m_state.openIn == path) {
            return;
        }
        m_state.openIn = path;
    }
    m_events.stateChanged();
}

void LogWriter::setBusy(bool busy) {
    {
        std::lock_guard lock(m_mutex);
        if (m_state.busy == busy) {
            return;
        }
        m_state.busy = busy;
    }
    m_events.stateChanged();
}

void LogWriter::run() {
    takeEarlier();
    for (;;) {
        Command* command = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty()) {
                break;
            }
            command = &m_queue.front();
        }
        // Only this thread takes commands off the queue: the front stays where it is.
        const std::map<QString, qint64> lastBefore = m_lastInLane;
        process(*command);
        // The program ends while another program holds the lock: this command and those
        // after it wait for the next start, a re-roll among them pointing where it did.
        const bool left = m_cutShort && !command->done;
        if (left) {
            m_lastInLane = lastBefore;
        } else {
            std::lock_guard lock(m_mutex);
            m_state.waiting -= command->kind == Command::Kind::Press ? 1 : command->presses;
            m_queue.pop_front();
        }
        if (m_cutShort) {
            break;
        }
        m_changed.notify_all();
        m_events.stateChanged();
    }
    leaveWaiting();
    close();
}

void LogWriter::process(Command& command) {
    switch (command.kind) {
    case Command::Kind::Open:
        ensureOpen(command.create);
        return;
    case Command::Kind::Forget:
        forget(command.row);
        return;
    case Command::Kind::Clear: {
        const std::optional<int> cleared = clearUpTo(command.upTo);
        command.done = cleared || !m_cutShort;
        if (command.done) {
            m_events.cleared(cleared.has_value(), cleared.value_or(0));
        }
        return;
    }
    case Command::Kind::Merge:
        command.done = merge(command);
        return;
    case Command::Kind::Mark: {
        const bool marked = writeMark(command.posted, command.row.postTo.value(0));
        answer(command.number, marked ? Written::Kept : Written::NotKept, command.posted);
        return;
    }
    case Command::Kind::DropPosts: {
        const bool dropped = dropWaitingPosts(command.row.postTo.value(0));
        answer(command.number, dropped ? Written::Kept : Written::NotKept, 0);
        return;
    }
    case Command::Kind::Press:
        break;
    }
    const std::optional<Written_> written = write(command.row);
    if (written) {
        std::lock_guard lock(m_mutex);
        m_newestWritten = std::max(m_newestWritten, written->id);
        if (command.beforeClear) {
            m_clearIds.push_back(written->id);
        }
    }
    command.done = written.has_value();
    answer(command.number, written ? Written::Kept : Written::NotKept, written ? written->id : 0);
    if (!written) {
        return;
    }
    m_events.kept(loggedOf(command.row, written->id, written->rerollOf));
    trimToLimit(written->id);
    boundJournal();
}

bool LogWriter::ensureOpen(bool create) {
    if (m_open) {
        return true;
    }
    // A file another program holds too tightly to read even its header is waited for, as a
    // lock is.
    const sqlitefile::Wait wait{[this] { return stopping(); },
                                [this](bool held) { setBusy(held); }};
    LogFile::Choice choice = LogFile::choose(m_requested, wait);
    // Told once the file is open, or could not be: a reader waiting for it never opens one
    // about to be set aside.
    const struct Told {
        LogWriter* writer;
        ~Told() { writer->setChosen(); }
    } told{this};
    if (choice.identity.kind == LogFile::Kind::Damaged) {
        addNotice(LogFile::setAsideNotice(sqlitefile::setAside(choice.path)));
        choice = LogFile::choose(m_requested, wait);
    }
    switch (choice.identity.kind) {
    case LogFile::Kind::SymbolicLink:
        setPath(QString());
        setProblem(sqlitefile::problemOf(choice.identity.kind, LogFile::words(choice.path)));
        return false;
    case LogFile::Kind::Busy:
        setPath(QString());
        setProblem(LogFile::tr("Presses are not being kept: another program held the "
                               "roll log as this program ended."));
        return false;
    case LogFile::Kind::Foreign:
    case LogFile::Kind::Folder:
    case LogFile::Kind::Newer:
    case LogFile::Kind::Damaged:
        setPath(QString());
        setProblem(LogFile::tr("Presses are not being kept: %1").arg(choice.passedOver));
        return false;
    case LogFile::Kind::Missing:
    case LogFile::Kind::Ours:
        break;
    }
    // Told once a run, however often the file is opened again.
    if (!choice.passedOver.isEmpty() && !state().notices.contains(choice.passedOver)) {
        addNotice(choice.passedOver);
    }
    setPath(choice.path);
    if (choice.identity.kind == LogFile::Kind::Missing && !create) {
        return false;
    }
    if (!LogFile::journalReadable(choice.path)) {
        const QString aside = sqlitefile::setAside(choice.path, true);
        addNotice(LogFile::tr("The roll log's journal could not be read: it was set aside as %1, "
                              "with the presses it held.")
                      .arg(QFileInfo(aside).fileName()));
    }
    QString problem;
    if (!LogFile::prepare(choice.path, problem)) {
        setProblem(problem);
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (openChosen(choice.path)) {
            return true;
        }
        if (!m_damaged) {
            return false;
        }
        addNotice(LogFile::setAsideNotice(sqlitefile::setAside(choice.path)));
        if (!LogFile::prepare(choice.path, problem)) {
            setProblem(problem);
            return false;
        }
    }
    return false;
}

QSqlError LogWriter::untilFree(const std::function<QSqlError()>& attempt) {
    return sqlitefile::untilFree(
        attempt, {[this] { return stopping(); }, [this](bool held) { setBusy(held); }});
}

bool LogWriter::openChosen(const QString& path) {
    bool newer = false;
    const QSqlError error = openAndMigrate(path, newer);
    if (m_open) {
        return true;
    }
    // Closed once the connection's last handle is gone.
    close();
    m_damaged = sqlitefile::isDamage(error);
    if (newer) {
        setProblem(sqlitefile::problemOf(sqlitefile::Kind::Newer, LogFile::words(path)));
    } else if (!m_damaged) {
        setProblem(LogFile::problemOf(error, path));
    }
    return false;
}

QSqlError LogWriter::openAndMigrate(const QString& path, bool& newer) {
    QSqlDatabase db = sqlitefile::connection(m_connection, path);
    if (!db.open()) {
        return db.lastError();
    }
    const auto exec = [&db](const QString& statement) {
        return [&db, statement] {
            QSqlQuery q(db);
            q.exec(statement);
            return q.lastError();
        };
    };
    // The page size holds for a new file only, and must come before the journal is set up.
    // Each commit is forced to the disk; presses never copy the journal into the file, the
    // writer does after them, and the journal is cut back to its bound when it is.
    for (const QString& pragma :
         {QStringLiteral("PRAGMA page_size=%1").arg(PageSize),
          QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL"),
          QStringLiteral("PRAGMA journal_size_limit=%1").arg(JournalBound),
          QStringLiteral("PRAGMA wal_autocheckpoint=0")}) {
        if (const QSqlError error = untilFree(exec(pragma)); error.isValid()) {
            return error;
        }
    }
    migrations::Outcome outcome = migrations::Outcome::Failed;
    const QSqlError error = untilFree([&] {
        QSqlError failure;
        outcome = migrations::run(db, failure);
        return failure;
    });
    if (outcome != migrations::Outcome::Ready) {
        newer = outcome == migrations::Outcome::Newer;
        return error;
    }
    // The table's own pages are read here, so a damaged table is found before the first press.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT max(id) FROM press")) || !q.next()) {
        return q.lastError();
    }
    q.finish();
    m_insert.emplace(db);
    m_insert->prepare(QStringLiteral(
        "INSERT INTO press (at, window, test, entries, outcome, all_ones, reroll_of, reroll,"
        " labels, dice, post_txn, post_to) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    m_open = true;
    m_lastInLane.clear();
    {
        std::lock_guard lock(m_mutex);
        ++m_state.openings;
    }
    setOpenIn(path);
    return {};
}

std::optional<qint64> LogWriter::lastIn(const QString& lane) const {
    const auto last = m_lastInLane.find(lane);
    return last == m_lastInLane.end() ? std::nullopt : std::optional(last->second);
}

void LogWriter::forget(const PressRow& lane) {
    // A row without a window is the end of another run's presses: none of its lanes go on.
    if (lane.window.isNull()) {
        m_lastInLane.clear();
    } else {
        m_lastInLane.erase(lane.lane());
    }
}

void LogWriter::close() {
    m_insert.reset();
    m_open = false;
    setOpenIn(QString());
    // The last connection to close copies what is left of the journal into the file.
    sqlitefile::closeConnection(m_connection);
}

std::optional<LogWriter::Written_> LogWriter::write(const PressRow& row) {
    std::optional<Written_> written = writeRow(row);
    {
        std::lock_guard lock(m_mutex);
        m_state.lastKeptIn = written ? m_state.path : QString();
        ++(written ? m_state.kept : m_state.notKept);
    }
    return written;
}

std::optional<LogWriter::Written_> LogWriter::writeRow(const PressRow& row) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureOpen(true)) {
            m_lastInLane.erase(row.lane());
            return std::nullopt;
        }
        QSqlQuery& insert = *m_insert;
        const std::optional<qint64> rerollOf = row.reroll ? lastIn(row.lane()) : std::nullopt;
        bindPress(insert, row, rerollOf);
        const QSqlError failure = untilFree([&] {
            return sqlitefile::transaction(QSqlDatabase::database(m_connection, false), [&] {
                return insert.exec() ? QSqlError() : insert.lastError();
            });
        });
        if (!failure.isValid()) {
            // What the commit added to the journal, about: its row, the page it went into and
            // one above it.
            m_journalSince +=
                row.dice.size() + row.entries.size() + row.outcome.size() + 2 * PageSize;
            const qint64 id = insert.lastInsertId().toLongLong();
            m_lastInLane[row.lane()] = id;
            setProblem(QString());
            return Written_{id, rerollOf};
        }
        m_lastInLane.erase(row.lane());
        if (!sqlitefile::isDamage(failure)) {
            setProblem(sqlitefile::isBusy(failure)
                           ? LogFile::tr("Presses are not being kept: another program held the "
                                         "roll log as this program ended.")
                           : LogFile::problemOf(failure, state().path));
            return std::nullopt;
        }
        close();
        addNotice(LogFile::setAsideNotice(sqlitefile::setAside(state().path)));
    }
    return std::nullopt;
}

bool LogWriter::writeMark(qint64 press, const QString& destination) {
    if (!ensureOpen(false)) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // A mark survives the program being killed without a flush of its own, which would hold
    // the next press; the next press's commit takes it to the disk. A power cut may take the
    // last marks back: those posts are sent again, as the same transactions.
    const QSqlError error = unsynced([&] {
        QSqlQuery mark(db);
        // Once only: a mark given twice changes nothing.
        const QString token = postlist::text({destination});
        mark.prepare(QStringLiteral("UPDATE press SET post_to = replace(post_to, ?, ' '),"
                                    " posted_to = coalesce(posted_to, ' ') || ? || ' '"
                                    " WHERE id = ? AND instr(post_to, ?) > 0"));
        mark.addBindValue(token);
        mark.addBindValue(destination);
        mark.addBindValue(press);
        mark.addBindValue(token);
        mark.exec();
        return mark.lastError();
    });
    m_journalSince += PageSize;
    return !error.isValid();
}

bool LogWriter::dropWaitingPosts(const QString& destination) {
    if (!ensureOpen(false)) {
        return state().path.isEmpty() || !QFileInfo::exists(state().path);
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const QSqlError error = untilFree([&] {
        QSqlQuery drop(db);
        const QString token = postlist::text({destination});
        drop.prepare(QStringLiteral("UPDATE press SET post_to = replace(post_to, ?, ' ')"
                                    " WHERE instr(post_to, ?) > 0"));
        drop.addBindValue(token);
        drop.addBindValue(token);
        drop.exec();
        return drop.lastError();
    });
    return !error.isValid();
}

void LogWriter::trimToLimit(qint64 newest) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT (c.page_count - f.freelist_count) * s.page_size"
                               " FROM pragma_page_count() c, pragma_freelist_count() f,"
                               " pragma_page_size() s")) ||
        !q.next()) {
        return;
    }
    const qint64 used = q.value(0).toLongLong();
    q.finish();
    if (used <= m_sizeLimit) {
        return;
    }
    // Down to a margin below the limit, so that the presses after this one do not trim: the
    // oldest presses whose sizes cover it. The newest is always kept, however large.
    const qint64 excess = used - (m_sizeLimit - m_sizeLimit / TrimMargin);
    qint64 freed = 0;
    qint64 last = -1;
    int unposted = 0;
    q.prepare(QStringLiteral("SELECT id, length(dice) + length(entries) + length(outcome) + 64,"
                             " trim(coalesce(post_to, '')) != '' FROM press WHERE id < ?"
                             " ORDER BY id"));
    q.addBindValue(newest);
    q.exec();
    while (freed < excess && q.next()) {
        last = q.value(0).toLongLong();
        freed += q.value(1).toLongLong();
        unposted += q.value(2).toBool() ? 1 : 0;
    }
    q.finish();
    if (last < 0) {
        return;
    }
    const QSqlError error = unsynced([&] {
        QSqlQuery remove(db);
        remove.prepare(QStringLiteral("DELETE FROM press WHERE id <= ?"));
        remove.addBindValue(last);
        remove.exec();
        return remove.lastError();
    });
    if (error.isValid()) {
        return;
    }
    m_journalSince += PageSize;
    m_events.trimmed(last + 1);
    // Posts still waiting go with their presses: the limit is the player's word on the disk,
    // and the Roll Log drops what is before the oldest press kept. Said, never silent.
    if (unposted > 0) {
        m_unpostedDropped += unposted;
        const QString dropped =
            LogFile::tr("%n presses not yet posted to the table were dropped to keep the "
                        "roll log within its size limit.",
                        nullptr, m_unpostedDropped);
        {
            // One line for every such trim of this run: its count grows in place.
            std::lock_guard lock(m_mutex);
            m_state.notices.removeOne(m_droppedNotice);
            m_state.notices << dropped;
            m_droppedNotice = dropped;
        }
        m_events.stateChanged();
    }
}

void LogWriter::boundJournal() {
    if (m_journalSince < CheckpointAt) {
        return;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Far past its bound, another program's reader has held an old snapshot through many
    // checkpoints: the journal is copied in and cut back to nothing, waiting for it a little.
    if (QFileInfo(state().path + QStringLiteral("-wal")).size() > FarPastBound) {
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } else {
        // Copies what no reader still needs into the file, waiting for none; the next press
        // starts the journal again from its beginning once all of it is copied, and SQLite
        // cuts it back to its bound (journal_size_limit) then.
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    }
    // [busy, frames in the journal, frames copied]: all copied, or tried again later.
    if (q.next() && q.value(1).toLongLong() == q.value(2).toLongLong()) {
        m_journalSince = 0;
    } else {
        m_journalSince = CheckpointAt / 2;
    }
}

QSqlError LogWriter::unsynced(const std::function<QSqlError()>& work) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    const QSqlError error = untilFree(work);
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    return error;
}

std::optional<int> LogWriter::clearUpTo(qint64 upTo) {
    std::vector<qint64> ids;
    {
        std::lock_guard lock(m_mutex);
        ids = std::exchange(m_clearIds, {});
    }
    // Every press this writer kept before the Clear goes with it: a re-roll points at none.
    m_lastInLane.clear();
    if (!ensureOpen(false)) {
        if (state().path.isEmpty() || !QFileInfo::exists(state().path)) {
            return 0;
        }
        std::lock_guard lock(m_mutex);
        m_clearIds.insert(m_clearIds.begin(), ids.begin(), ids.end());
        return std::nullopt;
    }
    QStringList kept;
    for (const qint64 id : ids) {
        kept << QString::number(id);
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    int count = 0;
    // Another program's lock is waited out, however long, as a press's is.
    const QSqlError error = untilFree([&] {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("DELETE FROM press WHERE id <= ? OR id IN (%1)").arg(kept.join(u',')));
        q.addBindValue(upTo);
        q.exec();
        count = q.numRowsAffected();
        return q.lastError();
    });
    if (error.isValid()) {
        std::lock_guard lock(m_mutex);
        m_clearIds.insert(m_clearIds.begin(), ids.begin(), ids.end());
        return std::nullopt;
    }
    // The space goes back to the disk: the file is rebuilt, the journal cut back.
    QSqlQuery q(db);
    q.exec(QStringLiteral("VACUUM"));
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return count;
}

void LogWriter::takeEarlier() {
    const QString path = waitingpresses::pathFor(m_requested);
    bool damaged = false;
    std::optional<std::vector<Entry>> earlier = waitingpresses::read(path, damaged);
    if (damaged) {
        const QString aside = sqlitefile::setAside(path);
        addNotice(LogFile::tr("The presses left waiting at the last end could not be read: they "
                              "were set aside as %1.")
                      .arg(QFileInfo(aside).fileName()));
        return;
    }
    if (!earlier) {
        return;
    }
    m_earlier = sinceLastClear(std::move(*earlier));
    Command command{Command::Kind::Merge, 0, true, {}};
    command.presses = int(std::count_if(m_earlier.begin(), m_earlier.end(), [](const Entry& e) {
        return e.kind == Entry::Kind::Press;
    }));
    {
        std::lock_guard lock(m_mutex);
        m_state.waiting += command.presses;
        m_queue.push_front(std::move(command));
    }
    m_events.stateChanged();
}

bool LogWriter::merge(const Command& command) {
    if (m_earlier.empty()) {
        QFile::remove(waitingpresses::pathFor(m_requested));
        return true;
    }
    if (!ensureOpen(true)) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery& insert = *m_insert;
    std::vector<LoggedPress> kept;
    int cleared = 0;
    qint64 journal = 0;
    const QString path = waitingpresses::pathFor(m_requested);
    // All of them or none, so that the file beside the log never holds a press the log has.
    const QSqlError error = untilFree([&] {
        return sqlitefile::transaction(db, [&] {
            kept.clear();
            journal = 0;
            m_lastInLane.clear();
            // Read again under the lock: another run of the program that started with this one
            // may have written them already.
            bool damaged = false;
            if (auto now = waitingpresses::read(path, damaged)) {
                m_earlier = sinceLastClear(std::move(*now));
            } else if (!damaged) {
                m_earlier.clear();
            }
            for (const Entry& entry : m_earlier) {
                switch (entry.kind) {
                case Entry::Kind::Clear: {
                    QStringList ids;
                    for (const qint64 id : entry.ids) {
                        ids << QString::number(id);
                    }
                    QSqlQuery remove(db);
                    remove.prepare(QStringLiteral("DELETE FROM press WHERE id <= ? OR id IN (%1)")
                                       .arg(ids.join(u',')));
                    remove.addBindValue(entry.upTo);
                    if (!remove.exec()) {
                        return remove.lastError();
                    }
                    cleared = remove.numRowsAffected();
                    break;
                }
                case Entry::Kind::Forget:
                    forget(entry.row);
                    break;
                case Entry::Kind::Press: {
                    const QString lane = entry.row.lane();
                    if (entry.rerollOf) {
                        m_lastInLane[lane] = *entry.rerollOf;
                    }
                    const std::optional<qint64> rerollOf =
                        entry.row.reroll ? lastIn(lane) : std::nullopt;
                    bindPress(insert, entry.row, rerollOf);
                    if (!insert.exec()) {
                        return insert.lastError();
                    }
                    const qint64 id = insert.lastInsertId().toLongLong();
                    m_lastInLane[lane] = id;
                    kept.push_back(loggedOf(entry.row, id, rerollOf));
                    journal += entry.row.dice.size() + entry.row.entries.size() +
                               entry.row.outcome.size() + 2 * PageSize;
                    break;
                }
                }
            }
            return QSqlError();
        });
    });
    if (error.isValid()) {
        m_lastInLane.clear();
        if (!m_cutShort) {
            setProblem(LogFile::problemOf(error, state().path));
        }
        return false;
    }
    QFile::remove(path);
    m_earlier.clear();
    m_journalSince += journal;
    {
        std::lock_guard lock(m_mutex);
        for (const LoggedPress& press : kept) {
            m_newestWritten = std::max(m_newestWritten, press.id);
            if (command.beforeClear) {
                m_clearIds.push_back(press.id);
            }
        }
    }
    QStringList told;
    if (!kept.empty()) {
        told << LogFile::tr("%n press(es) from the last session were written to the log.", nullptr,
                            int(kept.size()));
    }
    if (cleared > 0) {
        told << LogFile::tr("The Clear Log asked for in the last session deleted %n press(es).",
                            nullptr, cleared);
    }
    if (!told.isEmpty()) {
        addNotice(told.join(u' '));
    }
    for (const LoggedPress& press : kept) {
        m_events.kept(press);
    }
    if (!kept.empty()) {
        trimToLimit(kept.back().id);
        boundJournal();
    }
    return true;
}

void LogWriter::leaveWaiting() {
    const QString path = waitingpresses::pathFor(m_requested);
    const bool tookEarlier = !m_earlier.empty();
    std::vector<Entry> entries = std::exchange(m_earlier, {});
    // A re-roll points at the last press written in its lane; one whose press is itself
    // waiting at the press before it in the file, once that is written.
    std::map<QString, qint64> last = tookEarlier ? std::map<QString, qint64>{} : m_lastInLane;
    std::vector<Entry> ours;
    bool firstClear = true;
    {
        std::lock_guard lock(m_mutex);
        for (const Command& command : m_queue) {
            switch (command.kind) {
            case Command::Kind::Press: {
                const auto known = last.find(command.row.lane());
                ours.push_back({Entry::Kind::Press,
                                command.row,
                                command.row.reroll && known != last.end()
                                    ? std::optional(known->second)
                                    : std::nullopt,
                                0,
                                {}});
                if (known != last.end()) {
                    last.erase(known);
                }
                break;
            }
            case Command::Kind::Forget:
                ours.push_back({Entry::Kind::Forget, command.row, {}, 0, {}});
                last.erase(command.row.lane());
                break;
            case Command::Kind::Clear:
                ours.push_back({Entry::Kind::Clear,
                                {},
                                {},
                                command.upTo,
                                firstClear ? m_clearIds : std::vector<qint64>{}});
                firstClear = false;
                break;
            case Command::Kind::Open:
            case Command::Kind::Mark:
            case Command::Kind::DropPosts:
            case Command::Kind::Merge:
                // A mark not written is posted again, as the same transaction.
                break;
            }
        }
        m_ended = true;
    }
    m_changed.notify_all();
    // Another run of the program may have left its own there since this one started: they
    // come first, and a re-roll of this run's points at none of theirs.
    if (!tookEarlier && !ours.empty()) {
        bool damaged = false;
        if (auto left = waitingpresses::read(path, damaged); left && !left->empty()) {
            entries = std::move(*left);
            entries.push_back({Entry::Kind::Forget, {}, {}, 0, {}});
        } else if (damaged) {
            sqlitefile::setAside(path);
        }
    }
    entries.insert(entries.end(), std::make_move_iterator(ours.begin()),
                   std::make_move_iterator(ours.end()));
    if (!entries.empty()) {
        waitingpresses::write(path, entries);
    }
}
