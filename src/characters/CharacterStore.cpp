#include "CharacterStore.h"

#include "CharacterJson.h"
#include "SqliteFile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <atomic>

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

struct Unreadable {
    qint64 id = 0;
    QString why;
};

} // namespace

// The store's file, on the store's thread.
class CharacterFile : public QObject {
    Q_DECLARE_TR_FUNCTIONS(CharacterStore)

public:
    CharacterFile(QString path, CharacterStore& store)
        : m_path(std::move(path))
        , m_store(store)
        , m_connection(QStringLiteral("characters-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces)) {}
    ~CharacterFile() override { close(); }

    std::atomic<bool> stopping = false;
    std::atomic<int> pending = 0;

    // Another program's lock is waited out here, and the characters told once it frees: the
    // window never has an empty list for a file it could not read yet.
    void load() {
        QList<Character> characters;
        if (open(false)) {
            QList<Unreadable> unreadable;
            const QSqlError error = untilFree([&] { return readAll(characters, unreadable); },
                                              waitSaying(heldReading()));
            if (isBusy(error)) {
                return; // the program is ending
            }
            if (isDamage(error)) {
                close();
                setFileAside();
                characters.clear();
            } else if (error.isValid()) {
                tell(problemOf(error, m_path, words()), m_notice);
            } else {
                tell(QString(), m_notice);
                setAside(unreadable);
            }
        }
        if (stopping) {
            return;
        }
        QMetaObject::invokeMethod(
            &m_store, [store = &m_store, characters] { emit store->loaded(characters); });
    }

    void save(Character character, quint64 ticket) {
        const QByteArray json = CharacterJson::write(character);
        QVariant id;
        const bool done = change([&](QSqlQuery& q) {
            if (character.id > 0) {
                q.prepare(QStringLiteral("INSERT INTO character (id, json) VALUES (?, ?)"
                                         " ON CONFLICT (id) DO UPDATE SET json = excluded.json"));
                q.addBindValue(character.id);
            } else {
                q.prepare(QStringLiteral("INSERT INTO character (json) VALUES (?)"));
            }
            q.addBindValue(QString::fromUtf8(json));
            const bool ok = q.exec();
            id = character.id > 0 ? QVariant(character.id) : q.lastInsertId();
            return ok;
        });
        --pending;
        if (done) {
            QMetaObject::invokeMethod(&m_store, [store = &m_store, ticket, id = id.toLongLong()] {
                emit store->saved(ticket, id);
            });
        }
    }

    void remove(qint64 id) {
        change([id](QSqlQuery& q) {
            q.prepare(QStringLiteral("DELETE FROM character WHERE id = ?"));
            q.addBindValue(id);
            return q.exec();
        });
        --pending;
    }

private:
    template <typename Work> bool change(Work work) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!open(true)) {
                return false;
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
                tell(QString(), m_notice);
                return true;
            }
            if (!isDamage(error)) {
                tell(problemOf(error, m_path, words()), m_notice);
                return false;
            }
            close();
            setFileAside();
        }
        return false;
    }

    // The rows' own bytes, so that text that is not UTF-8 is refused rather than mended.
    QSqlError readAll(QList<Character>& characters, QList<Unreadable>& unreadable) const {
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
                c->id = q.value(0).toLongLong();
                characters.append(*c);
            } else {
                unreadable.append({q.value(0).toLongLong(), why});
            }
        }
        return q.lastError();
    }

    void setAside(const QList<Unreadable>& rows) {
        if (rows.isEmpty()) {
            return;
        }
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        const QString at = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        const QSqlError error = untilFree(
            [&] {
                return transaction(db, [&] {
                    QSqlQuery q(db);
                    if (!q.exec(QLatin1StringView(AsideTable))) {
                        return q.lastError();
                    }
                    for (const Unreadable& row : rows) {
                        q.prepare(QStringLiteral("INSERT INTO character_aside (character_id, "
                                                 "json, why, at) SELECT id, json, ?, ? FROM "
                                                 "character WHERE id = ?"));
                        q.addBindValue(row.why);
                        q.addBindValue(at);
                        q.addBindValue(row.id);
                        if (!q.exec()) {
                            return q.lastError();
                        }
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
        return {
            tr("Characters are not being kept: the disk is full."),
            tr("Characters are not being kept: the disk could not be written."),
            tr("Characters are not being kept: another program is using their file."),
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
        };
    }

    void tell(const QString& problem, const QString& notice) {
        if (problem == m_problem && notice == m_notice) {
            return;
        }
        m_problem = problem;
        m_notice = notice;
        QMetaObject::invokeMethod(
            &m_store, [store = &m_store, problem, notice] { store->setState(problem, notice); });
    }

    void setFileAside() {
        const QString aside = sqlitefile::setAside(m_path);
        tell(m_problem, tr("The characters' file was damaged: it was set aside as %1 and a new "
                           "one begun.")
                            .arg(QFileInfo(aside).fileName()));
    }

    void close() {
        m_open = false;
        closeConnection(m_connection);
    }

    // Nothing in the file changes until it is known, read-only, to be the store's own.
    bool open(bool create) {
        if (m_open) {
            return true;
        }
        const Words said = words();
        const Wait wait = waitSaying(create ? said.held : heldReading());
        Identity identity = identify(m_path, StoreOwner, wait);
        if (identity.kind == Kind::Damaged) {
            setFileAside();
            identity = {Kind::Missing};
        }
        if (identity.kind == Kind::Missing && !create) {
            return false;
        }
        if (identity.kind != Kind::Missing && identity.kind != Kind::Ours) {
            tell(problemOf(identity.kind, said), m_notice);
            return false;
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (const QString problem = problemOf(prepare(m_path), said); !problem.isEmpty()) {
                tell(problem, m_notice);
                return false;
            }
            const QSqlError error = openAndMigrate(wait);
            if (m_open) {
                return true;
            }
            close();
            if (!isDamage(error)) {
                if (error.isValid()) {
                    tell(problemOf(error, m_path, said), m_notice);
                }
                return false;
            }
            setFileAside();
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
        const QSqlError error =
            untilFree([&] { return transaction(db, [&] { return migrate(db, found); }); }, wait);
        if (error.isValid()) {
            return error;
        }
        if (found != Kind::Ours) {
            tell(problemOf(found, words()), m_notice);
            return {};
        }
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
        q.finish();
        const auto [application, version, entries] = values;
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
    CharacterStore& m_store;
    QString m_connection;
    bool m_open = false;
    QString m_problem;
    QString m_notice;
};

CharacterStore::CharacterStore(QString path, QObject* parent)
    : QObject(parent)
    , m_thread(std::make_unique<QThread>()) {
    qRegisterMetaType<QList<Character>>();
    m_file = new CharacterFile(std::move(path), *this);
    m_file->moveToThread(m_thread.get());
    m_thread->setObjectName(QStringLiteral("characters"));
    m_thread->start();
}

CharacterStore::~CharacterStore() {
    flush(3000);
    m_file->stopping = true;
    // On its own thread, where its connection was made, before the thread ends.
    QMetaObject::invokeMethod(
        m_file, [file = m_file] { delete file; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

QString CharacterStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/characters.sqlite");
}

void CharacterStore::load() {
    QMetaObject::invokeMethod(m_file, [file = m_file] { file->load(); });
}

void CharacterStore::save(const Character& character, quint64 ticket) {
    ++m_file->pending;
    QMetaObject::invokeMethod(
        m_file, [file = m_file, character, ticket] { file->save(character, ticket); });
}

void CharacterStore::remove(qint64 id) {
    ++m_file->pending;
    QMetaObject::invokeMethod(m_file, [file = m_file, id] { file->remove(id); });
}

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

void CharacterStore::setState(const QString& problem, const QString& notice) {
    m_problem = problem;
    m_notice = notice;
    emit stateChanged();
}
