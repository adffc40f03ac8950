/*
 * Keeps characters as JSON rows in an SQLite file, with the file work done on a thread of its own.
 * CharacterStore posts each call to CharacterFile on that thread, and answers are posted back and
 * come out as signals. A change first joins a queue and is then tried in order; one that fails for
 * a passing reason stays at the front and is tried again by a timer. What is still queued at the
 * end goes to a side file, which the next run takes in once its database opens. A damaged database
 * is set aside and a new one begun.
 */
#include "CharacterStore.h"

#include "CharacterJson.h"
#include "SqliteFile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <cmath>
#include <optional>

namespace {

using namespace sqlitefile;

const Owner StoreOwner{CharacterStore::ApplicationId, CharacterStore::SchemaVersion, nullptr};

// A row the store could not read: kept, with why, in a table of its own that no change of a
// character touches. The first version's readers do not read it, so the version stays 1.
const char* const AsideTable = "CREATE TABLE IF NOT EXISTS character_aside ("
                               " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                               " character_id INTEGER NOT NULL,"
                               " json NOT NULL,"
                               " why TEXT NOT NULL,"
                               " at TEXT NOT NULL)";

// Filled by readAll() and used by setAside(), which moves the row out of the character table.
struct Unreadable {
    qint64 id = 0;
    QString why;
};

// A change not kept yet: the newest state of its character, or its removal.
struct Change {
    // For a removal only the id counts. An id of 0 is a new character, which gets its id from the
    // database.
    Character character;
    // Handed back with saved(), so that the asker can match the answer to the request; 0 for
    // removals and for changes from the side file.
    quint64 ticket = 0;
    bool removed = false;
};

// Kept and Refused both take a change off the queue; Waiting leaves it at the front and stops the
// pass there.
enum class Outcome { Kept, Waiting, Refused };

// How often a change that could not be kept is tried again.
constexpr int RetryMs = 1000;
// The most the side file of waiting changes is read of: far more than any player's characters.
constexpr qint64 MaxWaitingBytes = 64 * CharacterJson::MaxBytes;
constexpr qsizetype MaxWaitingEntries = 10000;

// A full disk, a failing one or another program's lock passes; the change waits it out.
bool passes(const QSqlError& error) {
    const int code = codeOf(error);
    return code == Busy || code == Locked || code == Full || code == IoError;
}

// Each change as {"id": N, "character": {...}} or {"id": N, "removed": true}, every entry read
// as strictly as a character's own file; nothing when any of it is wrong.
std::optional<QList<Change>> readWaiting(const QString& path) {
    // A link is not followed, and the type and size are checked before the file is opened.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() > MaxWaitingBytes) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // One byte more than allowed is asked for, so a file that grew after the size check shows
    // itself as too large.
    const QByteArray bytes = file.read(MaxWaitingBytes + 1);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (bytes.size() > MaxWaitingBytes || error.error != QJsonParseError::NoError ||
        !document.isArray() || document.array().size() > MaxWaitingEntries) {
        return std::nullopt;
    }
    QList<Change> changes;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject entry = value.toObject();
        // A missing id, or one that is not a number, becomes -1 and fails the range test below.
        const double id = entry.value(QLatin1StringView("id")).toDouble(-1);
        // JSON numbers are doubles here, and 9007199254740992 is 2 to the power 53, up to which a
        // double holds whole numbers exactly. The two keys are the id and either "removed" or
        // "character"; a third refuses the list.
        if (!value.isObject() || entry.size() != 2 || id < 0 || id > 9007199254740992.0 ||
            id != std::floor(id)) {
            return std::nullopt;
        }
        Change change;
        // Any other value of "removed" falls to the branch below, finds no character there and is
        // refused.
        if (entry.value(QLatin1StringView("removed")) == QJsonValue(true)) {
            // An id of 0 names no row yet, so there is nothing it could remove.
            if (id == 0) {
                return std::nullopt;
            }
            change.removed = true;
        } else {
            const QJsonValue character = entry.value(QLatin1StringView("character"));
            QString problem;
            // The object is turned back into bytes so that it passes through the same strict
            // reader as a character's own file.
            const auto read =
                character.isObject()
                    ? CharacterJson::read(QJsonDocument(character.toObject()).toJson(), problem)
                    : std::nullopt;
            if (!read) {
                return std::nullopt;
            }
            change.character = *read;
        }
        // The reader gives a character without an id, so it is set here, for removals as well.
        change.character.id = static_cast<qint64>(id);
        changes.append(change);
    }
    return changes;
}

} // namespace

// The store's file, on the store's thread.
class CharacterFile : public QObject {
    // Messages are translated in the store's context, not under this class's name.
    Q_DECLARE_TR_FUNCTIONS(CharacterStore)

public:
    // Qt keeps database connections in one table by name, so the random part keeps two stores in
    // one program apart. The timer is a child of this object and so moves with it to the store's
    // thread.
    CharacterFile(QString path, CharacterStore& store)
        : m_path(std::move(path))
        , m_store(store)
        , m_connection(QStringLiteral("characters-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces))
        , m_retry(new QTimer(this)) {
        m_retry->setSingleShot(true);
        m_retry->setInterval(RetryMs);
        QObject::connect(m_retry, &QTimer::timeout, this, [this] { keepWaiting(); });
    }
    ~CharacterFile() override { close(); }

    // Set from the thread that destroys the store. It ends waits for a lock, and from then on
    // changes are only queued, for leaveWaiting() to write out.
    std::atomic<bool> stopping = false;
    // Raised by the caller before a change is posted and lowered here once it has been handled,
    // whether or not it was kept; flush() watches it.
    std::atomic<int> pending = 0;

    // Another program's lock is waited out here, and the characters told once it frees: the
    // window never has an empty list for a file it could not read yet.
    void load() {
        QList<Character> characters;
        // Changes left waiting by the last run are kept before the characters are read.
        if (open(QFileInfo::exists(waitingPath()))) {
            keepWaiting();
            QList<Unreadable> unreadable;
            const QSqlError error = untilFree([&] { return readAll(characters, unreadable); },
                                              waitSaying(heldReading()));
            if (isBusy(error)) {
                return; // the program is ending
            }
            // Rows read before the damage showed are dropped with the file. The new one is begun
            // by the next change, not here.
            if (isDamage(error)) {
                close();
                setFileAside();
                characters.clear();
            } else if (error.isValid()) {
                tell(problemOf(error, m_path, words()), m_notice);
            } else {
                // Comes before setAside(), which may report a problem of its own that must stay.
                tell(QString(), m_notice);
                setAside(unreadable);
            }
        }
        if (stopping) {
            return;
        }
        // An open that failed, or a file not made yet, ends here too, with an empty list.
        QMetaObject::invokeMethod(
            &m_store, [store = &m_store, characters] { emit store->loaded(characters); });
    }

    void save(Character character, quint64 ticket) {
        ask({std::move(character), ticket, false});
        // Lowered last, so that flush() does not return while the change is still being tried.
        --pending;
    }

    // No saved() follows a removal.
    void remove(qint64 id) {
        Change change;
        change.character.id = id;
        change.removed = true;
        ask(change);
        --pending;
    }

    // At the end: what could not be kept is left beside the file for the next start.
    void leaveWaiting() {
        m_retry->stop();
        if (m_waiting.isEmpty()) {
            return;
        }
        takeWaiting(); // an earlier run's, never read this time, goes with them
        const QString path = waitingPath();
        // QSaveFile follows a link, so one left here would have its target overwritten.
        if (QFileInfo(path).isSymLink()) {
            sqlitefile::setAside(path);
        }
        QJsonArray entries;
        for (const Change& change : std::as_const(m_waiting)) {
            // Exact up to the largest id that readWaiting() accepts.
            QJsonObject entry{{QStringLiteral("id"), static_cast<double>(change.character.id)}};
            if (change.removed) {
                entry.insert(QStringLiteral("removed"), true);
            } else {
                // Parsed again so that the character is nested as an object, which readWaiting()
                // demands, and not as a string. Tickets are left out, as they mean something only
                // to the run that gave them.
                entry.insert(
                    QStringLiteral("character"),
                    QJsonDocument::fromJson(CharacterJson::write(change.character)).object());
            }
            entries.append(entry);
        }
        // The data goes to a temporary file that commit() puts in place, so a crash halfway does
        // not leave half a list, which the next start would refuse whole.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            // Set before anything is written, so that the contents are at no moment open to other
            // users.
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            file.write(QJsonDocument(entries).toJson());
            file.commit();
        }
    }

private:
    void ask(Change change) {
        // Queued even when the store is stopping, as leaveWaiting() writes out only what is in the
        // queue.
        wait(std::move(change));
        if (!stopping) {
            keepWaiting();
        }
    }

    // A later change of a character takes the place of one still waiting; an older one (from
    // the side file) gives way to it.
    void wait(Change change, bool older = false) {
        // New characters all have id 0 without being the same one, so they are not matched and
        // each gets its own place.
        if (change.character.id > 0) {
            for (Change& waiting : m_waiting) {
                if (waiting.character.id == change.character.id) {
                    if (!older) {
                        // A new change without a ticket inherits the old one: a save with ticket
                        // 7, replaced by one with ticket 0, is still answered as 7. Replaced by
                        // one with ticket 9, only 9 is answered. The place in the queue stays the
                        // same.
                        const quint64 ticket = change.ticket ? change.ticket : waiting.ticket;
                        waiting = std::move(change);
                        waiting.ticket = ticket;
                    }
                    return;
                }
            }
        }
        m_waiting.append(std::move(change));
    }

    // In the order asked; one that cannot be kept yet holds the rest back and is tried again.
    void keepWaiting() {
        // This pass does the timer's work; it is started again below only if something still has
        // to wait.
        m_retry->stop();
        while (!m_waiting.isEmpty()) {
            const Change next = m_waiting.constFirst(); // opening may add the side file's
            if (keep(next) == Outcome::Waiting) {
                if (!stopping) {
                    m_retry->start();
                }
                return;
            }
            // Still the change just tried, since opening adds only behind it. A refused change
            // leaves the queue here too; it is not tried again.
            m_waiting.removeFirst();
        }
        // The side file stays until the queue is empty, so a crash before that does not lose what
        // it holds.
        if (m_leftWaiting > 0) {
            QFile::remove(waitingPath());
            tell(m_problem, tr("%n change(s) to the characters left waiting at the last end "
                               "were kept.",
                               nullptr, m_leftWaiting));
            m_leftWaiting = 0;
        }
    }

    Outcome keep(const Change& change) {
        if (change.removed) {
            // The parameter hides the method of the same name, hence this->. Deleting a row that
            // is not there is no error in SQL, so such a removal counts as kept.
            return this->change([id = change.character.id](QSqlQuery& q) {
                q.prepare(QStringLiteral("DELETE FROM character WHERE id = ?"));
                q.addBindValue(id);
                return q.exec();
            });
        }
        const Character& character = change.character;
        // Made once, outside the work, which can run more than once: after a lock, or again on a
        // new file.
        const QByteArray json = CharacterJson::write(character);
        QVariant id;
        const Outcome outcome = this->change([&](QSqlQuery& q) {
            if (character.id > 0) {
                // An insert that falls back to an update, because the row may be gone: after a
                // damaged file was replaced, a character from the old one is kept in the new one
                // under its old id.
                q.prepare(QStringLiteral("INSERT INTO character (id, json) VALUES (?, ?)"
                                         " ON CONFLICT (id) DO UPDATE SET json = excluded.json"));
                q.addBindValue(character.id);
            } else {
                q.prepare(QStringLiteral("INSERT INTO character (json) VALUES (?)"));
            }
            // Bound as a string, since Qt binds a QByteArray as a blob and the column is meant to
            // hold text.
            q.addBindValue(QString::fromUtf8(json));
            const bool ok = q.exec();
            // An update inserts no row, so the last inserted id would not be this character's; the
            // known id is used instead.
            id = character.id > 0 ? QVariant(character.id) : q.lastInsertId();
            return ok;
        });
        if (outcome == Outcome::Kept) {
            // Sent only after the transaction has succeeded; from it the asker learns the id of a
            // new character.
            QMetaObject::invokeMethod(&m_store,
                                      [store = &m_store, ticket = change.ticket,
                                       id = id.toLongLong()] { emit store->saved(ticket, id); });
        }
        return outcome;
    }

    QString waitingPath() const { return m_path + QStringLiteral(".waiting.json"); }

    // Once, at the first open that succeeds: the changes an earlier run could not keep, older
    // than any asked for since. One that is damaged, or not the program's, is set aside unread.
    void takeWaiting() {
        if (m_waitingTaken) {
            return;
        }
        // Set before reading, so that a list which could not be read is not tried again in this
        // run.
        m_waitingTaken = true;
        const QString path = waitingPath();
        const QFileInfo info(path);
        // exists() follows links and says no for one whose target is gone; asking isSymLink() as
        // well gets such a link set aside.
        if (!info.exists() && !info.isSymLink()) {
            return;
        }
        const auto changes = readWaiting(path);
        if (!changes) {
            const QString aside = sqlitefile::setAside(path);
            tell(m_problem, tr("The characters' changes left waiting could not be read: they "
                               "were set aside as %1.")
                                .arg(QFileInfo(aside).fileName()));
            return;
        }
        for (const Change& change : *changes) {
            wait(change, true);
        }
        // Counts the entries of the file, including those that gave way to a newer change. An
        // empty list is removed at once, as keepWaiting() removes the file only for a count above
        // 0.
        m_leftWaiting = static_cast<int>(changes->size());
        if (m_leftWaiting == 0) {
            QFile::remove(path);
        }
    }

    // Runs work in a transaction on the open file and turns the result into an Outcome. The second
    // attempt is for a file found damaged in the first: it is set aside, and the same change goes
    // into the new one.
    template <typename Work> Outcome change(Work work) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!open(true)) {
                // Set by the open() that just failed: true for a lock or a full disk, where trying
                // again can help.
                return m_passing ? Outcome::Waiting : Outcome::Refused;
            }
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            const QSqlError error = untilFree(
                [&] {
                    return transaction(db, [&] {
                        QSqlQuery q(db);
                        return work(q) ? QSqlError() : q.lastError();
                    });
                },
                waitSaying(words().held));
            if (!error.isValid()) {
                // Clears the problem but leaves the notice, so word of a file set aside outlasts
                // the next successful save.
                tell(QString(), m_notice);
                return Outcome::Kept;
            }
            if (!isDamage(error)) {
                tell(problemOf(error, m_path, words()), m_notice);
                return passes(error) ? Outcome::Waiting : Outcome::Refused;
            }
            close();
            setFileAside();
        }
        // Reached only when the file was damaged at both attempts.
        return Outcome::Refused;
    }

    // The rows' own bytes, so that text that is not UTF-8 is refused rather than mended.
    QSqlError readAll(QList<Character>& characters, QList<Unreadable>& unreadable) const {
        // Begins with empty lists, so that a read repeated after a lock does not give the same
        // characters twice.
        characters.clear();
        unreadable.clear();
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT id, CAST(json AS BLOB) FROM character ORDER BY id"))) {
            return q.lastError();
        }
        while (q.next()) {
            QString why;
            if (auto c = CharacterJson::read(q.value(1).toByteArray(), why)) {
                // The id is the row's; the JSON carries none.
                c->id = q.value(0).toLongLong();
                characters.append(*c);
            } else {
                unreadable.append({q.value(0).toLongLong(), why});
            }
        }
        // next() is false both at the end of the rows and on an error, and only this tells the two
        // apart.
        return q.lastError();
    }

    void setAside(const QList<Unreadable>& rows) {
        if (rows.isEmpty()) {
            return;
        }
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        const QString at = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        // Copies and deletions share one transaction, so on failure the rows stay where they were,
        // and no row is gone without its copy.
        const QSqlError error = untilFree(
            [&] {
                return transaction(db, [&] {
                    QSqlQuery q(db);
                    if (!q.exec(QLatin1StringView(AsideTable))) {
                        return q.lastError();
                    }
                    for (const Unreadable& row : rows) {
                        // The JSON is copied inside the database: passing it through a QString
                        // could alter the very bytes that made the row unreadable.
                        q.prepare(QStringLiteral("INSERT INTO character_aside (character_id, "
                                                 "json, why, at) SELECT id, json, ?, ? FROM "
                                                 "character WHERE id = ?"));
                        q.addBindValue(row.why);
                        q.addBindValue(at);
                        q.addBindValue(row.id);
                        if (!q.exec()) {
                            return q.lastError();
                        }
                        // Without this the next load would meet the row again and set it aside a
                        // second time.
                        q.prepare(QStringLiteral("DELETE FROM character WHERE id = ?"));
                        q.addBindValue(row.id);
                        if (!q.exec()) {
                            return q.lastError();
                        }
                    }
                    return QSqlError();
                });
            },
            waitSaying(heldReading()));
        if (error.isValid()) {
            // Still in the table, unread: the next load tries again.
            tell(problemOf(error, m_path, words()), m_notice);
            return;
        }
        tell(m_problem, tr("%n character(s) could not be read and were set aside.", nullptr,
                           static_cast<int>(rows.size())));
    }

    // The pair that a wait for a lock is given: one function asks whether to give up, the other
    // shows held as the problem.
    Wait waitSaying(const QString& held) {
        return {[this] { return stopping.load(); },
                [this, held](bool now) {
                    if (now) {
                        tell(held, m_notice);
                    }
                }};
    }

    QString heldReading() const {
        return tr("Characters cannot be read yet: another program is using their file.");
    }

    Words words() const {
        const QString file = QDir::toNativeSeparators(m_path);
        const QString folder = QDir::toNativeSeparators(QFileInfo(m_path).absolutePath());
        // Filled by position, so the order of the sentences must follow the fields of Words.
        return {
            tr("Characters are not being kept: the disk is full."),
            tr("Characters are not being kept: the disk could not be written."),
            tr("Changes to the characters are waiting: another program is using their file; "
               "they are kept as soon as it is free, or at the next start."),
            tr("Characters are not being kept: %1 cannot be written.").arg(file),
            tr("Characters are not being kept: the folder %1 cannot be written.").arg(folder),
            tr("Characters are not being kept: the folder %1 cannot be made.").arg(folder),
            tr("Characters are not being kept: their file could not be written."),
            tr("Characters are not being kept: %1 is a symbolic link.").arg(file),
            tr("Characters are not being kept: %1 is not this program's file of characters and "
               "is left as it was.")
                .arg(file),
            tr("Characters are not being kept: their file was written by a newer version of "
               "this program."),
            tr("Details: %1"),
            tr("Characters are not being kept: %1 is a folder, not their file, and is left as "
               "it was.")
                .arg(file),
        };
    }

    void tell(const QString& problem, const QString& notice) {
        // Retries can fail the same way once a second; only a real change is passed on. Callers
        // that change one of the two texts hand in the current value of the other.
        if (problem == m_problem && notice == m_notice) {
            return;
        }
        m_problem = problem;
        m_notice = notice;
        // The texts are copied into the call, which runs on the store's own thread; this thread
        // does not touch the store's members directly.
        QMetaObject::invokeMethod(
            &m_store, [store = &m_store, problem, notice] { store->setState(problem, notice); });
    }

    // Called with the connection closed, so that no handle of this program still holds the file
    // when it is moved.
    void setFileAside() {
        const QString aside = sqlitefile::setAside(m_path);
        tell(m_problem, tr("The characters' file was damaged: it was set aside as %1 and a new "
                           "one begun.")
                            .arg(QFileInfo(aside).fileName()));
    }

    void close() {
        // Makes the next open() identify the file from the start.
        m_open = false;
        closeConnection(m_connection);
    }

    // Nothing in the file changes until it is known, read-only, to be the store's own.
    bool open(bool create) {
        // Means something only after a false return, when change() reads it to choose between
        // waiting and refusing.
        m_passing = false;
        if (m_open) {
            return true;
        }
        const Words said = words();
        const Wait wait = waitSaying(create ? said.held : heldReading());
        Identity identity = identify(m_path, StoreOwner, wait);
        // A damaged file is moved away and then treated as missing, so with create a new one is
        // made in this same call.
        if (identity.kind == Kind::Damaged) {
            setFileAside();
            identity = {Kind::Missing};
        }
        // No problem is told: before the first save there is simply no file.
        if (identity.kind == Kind::Missing && !create) {
            return false;
        }
        // A file that is not the store's, or is newer than this program, is left as it is. Of
        // these kinds only a lock passes by itself.
        if (identity.kind != Kind::Missing && identity.kind != Kind::Ours) {
            m_passing = identity.kind == Kind::Busy;
            tell(problemOf(identity.kind, said), m_notice);
            return false;
        }
        // The second round is for damage that shows only when the file is really opened.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (const QString problem = problemOf(prepare(m_path), said); !problem.isEmpty()) {
                tell(problem, m_notice);
                return false;
            }
            const QSqlError error = openAndMigrate(wait);
            // m_open decides, not the error: openAndMigrate() also returns no error when the file
            // turned out not to be the store's, having told why itself.
            if (m_open) {
                takeWaiting();
                return true;
            }
            close();
            m_passing = passes(error);
            if (!isDamage(error)) {
                if (error.isValid()) {
                    tell(problemOf(error, m_path, said), m_notice);
                }
                return false;
            }
            setFileAside();
            // A reader has nothing to gain from a new, empty file; the next change makes it.
            if (!create) {
                return false;
            }
        }
        return false;
    }

    QSqlError openAndMigrate(const Wait& wait) {
        QSqlDatabase db = connection(m_connection, m_path);
        if (!db.open()) {
            return db.lastError();
        }
        // Set before the transaction below, as SQLite does not change either inside one. With WAL,
        // FULL syncs the log at each commit, so that a change reported as saved survives a power
        // cut.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
            const QSqlError error = untilFree(
                [&db, pragma] {
                    QSqlQuery q(db);
                    q.exec(QLatin1StringView(pragma));
                    return q.lastError();
                },
                wait);
            if (error.isValid()) {
                return error;
            }
        }
        Kind found = Kind::Ours;
        // found carries the verdict out of the transaction: a foreign or newer file is no SQL
        // error, and migrate() leaves it without having written to it.
        const QSqlError error =
            untilFree([&] { return transaction(db, [&] { return migrate(db, found); }); }, wait);
        if (error.isValid()) {
            return error;
        }
        if (found != Kind::Ours) {
            tell(problemOf(found, words()), m_notice);
            return {};
        }
        // Set last, so a failure at any step above leaves the file counted as closed.
        m_open = true;
        return {};
    }

    // Under the write lock, the file is read again: another program may have just made it
    // its own, or a newer version of this one brought it up to date.
    static QSqlError migrate(const QSqlDatabase& db, Kind& found) {
        QSqlQuery q(db);
        qint64 values[3] = {};
        const char* const questions[] = {"PRAGMA application_id", "PRAGMA user_version",
                                         "SELECT count(*) FROM sqlite_master"};
        for (int i = 0; i < 3; ++i) {
            if (!q.exec(QLatin1StringView(questions[i])) || !q.next()) {
                return q.lastError();
            }
            values[i] = q.value(0).toLongLong();
        }
        // Ends the last question before the same query is used for writing.
        q.finish();
        const auto [application, version, entries] = values;
        // A brand-new file has application id 0 and no entries, and passes. One with id 0 and a
        // single table is somebody else's, while the store's own id passes whatever the count.
        if (application != CharacterStore::ApplicationId && (application != 0 || entries != 0)) {
            found = Kind::Foreign;
            return {};
        }
        if (version > CharacterStore::SchemaVersion) {
            found = Kind::Newer;
            return {};
        }
        if (version == 0 &&
            (!q.exec(QStringLiteral("CREATE TABLE character (id INTEGER PRIMARY KEY "
                                    "AUTOINCREMENT, json TEXT NOT NULL)")) ||
             !q.exec(
                 QStringLiteral("PRAGMA application_id=%1").arg(CharacterStore::ApplicationId)) ||
             !q.exec(
                 QStringLiteral("PRAGMA user_version=%1").arg(CharacterStore::SchemaVersion)))) {
            return q.lastError();
        }
        return {};
    }

    QString m_path;
    // Outlives this object: the store's destructor waits until it has been deleted.
    CharacterStore& m_store;
    QString m_connection;
    bool m_open = false;
    // Why the last open failed passes by itself (a lock, a full disk).
    bool m_passing = false;
    QTimer* m_retry;
    // Oldest request first. Used on the store's thread only, so it needs no lock.
    QList<Change> m_waiting;
    bool m_waitingTaken = false;
    // How many of the waiting changes came from the side file.
    int m_leftWaiting = 0;
    // What was last told to the store, kept here to compare with and to pass on unchanged.
    QString m_problem;
    QString m_notice;
};

CharacterStore::CharacterStore(QString path, QObject* parent)
    : QObject(parent)
    , m_thread(std::make_unique<QThread>()) {
    // Lets a list of characters travel through a queued connection to loaded().
    qRegisterMetaType<QList<Character>>();
    // Made without a parent, since Qt does not move an object with a parent to another thread; the
    // destructor deletes it instead.
    m_file = new CharacterFile(std::move(path), *this);
    m_file->moveToThread(m_thread.get());
    m_thread->setObjectName(QStringLiteral("characters"));
    m_thread->start();
}

CharacterStore::~CharacterStore() {
    // Up to three seconds for changes already asked for, while they can still be tried; once
    // stopping is set they would only be queued.
    flush(3000);
    // Set before the blocking call below: the thread may be waiting for another program's lock,
    // and this call would otherwise wait with it.
    m_file->stopping = true;
    // On its own thread, where its connection was made, before the thread ends; what is not
    // kept by now is left for the next start.
    QMetaObject::invokeMethod(
        m_file,
        [file = m_file] {
            file->leaveWaiting();
            delete file;
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

QString CharacterStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/characters.sqlite");
}

void CharacterStore::load() {
    // Returns at once. Posted calls run in the order made, so a load asked for before a save does
    // not see that save.
    QMetaObject::invokeMethod(m_file, [file = m_file] { file->load(); });
}

void CharacterStore::save(const Character& character, quint64 ticket) {
    // Counted before the call is posted, or flush() could find 0 while the change is still on its
    // way.
    ++m_file->pending;
    QMetaObject::invokeMethod(
        m_file, [file = m_file, character, ticket] { file->save(character, ticket); });
}

void CharacterStore::remove(qint64 id) {
    ++m_file->pending;
    QMetaObject::invokeMethod(m_file, [file = m_file, id] { file->remove(id); });
}

// True means that the changes asked for have been handled, not that they are in the file: one held
// up by a lock sits in the queue and is no longer counted. The calling thread is blocked
// meanwhile.
bool CharacterStore::flush(int timeoutMs) {
    QElapsedTimer since;
    since.start();
    while (m_file->pending > 0) {
        if (since.hasExpired(timeoutMs)) {
            return false;
        }
        QThread::msleep(1);
    }
    return true;
}

// Reached through the call that tell() posts, so the two texts change on the store's own thread
// and need no lock.
void CharacterStore::setState(const QString& problem, const QString& notice) {
    m_problem = problem;
    m_notice = notice;
    emit stateChanged();
}
