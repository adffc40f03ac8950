#include "CharacterStore.h"

#include "CharacterJson.h"
#include "SqliteFile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <atomic>

namespace {

using sqlitefile::codeOf;
using namespace sqlitefile;

bool busy(const QSqlError& error) {
    return isBusy(error);
}

bool damaged(const QSqlError& error) {
    return isDamage(error);
}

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

    void load() {
        QList<Character> characters;
        if (open(false)) {
            QSqlQuery q(QSqlDatabase::database(m_connection, false));
            q.setForwardOnly(true);
            if (q.exec(QStringLiteral("SELECT id, json FROM character ORDER BY id"))) {
                while (q.next()) {
                    QString problem;
                    if (auto c = CharacterJson::read(q.value(1).toByteArray(), problem)) {
                        c->id = q.value(0).toLongLong();
                        characters.append(*c);
                    }
                }
            }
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
            QSqlError error;
            for (;;) {
                QElapsedTimer since;
                since.start();
                QSqlDatabase db = QSqlDatabase::database(m_connection, false);
                QSqlQuery control(db);
                QSqlQuery q(db);
                error = QSqlError();
                if (!control.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                    error = control.lastError();
                } else if (!work(q)) {
                    error = q.lastError();
                    control.exec(QStringLiteral("ROLLBACK"));
                } else if (!control.exec(QStringLiteral("COMMIT"))) {
                    error = control.lastError();
                    control.exec(QStringLiteral("ROLLBACK"));
                }
                if (!busy(error) || stopping) {
                    break;
                }
                // Another program's change is waited out here, never on the GUI thread.
                if (!since.hasExpired(BusyTryMs / 2)) {
                    QThread::msleep(2);
                }
            }
            if (!error.isValid()) {
                tell(QString(), m_notice);
                return true;
            }
            if (!damaged(error)) {
                tell(problemOf(error), m_notice);
                return false;
            }
            close();
            setAside();
        }
        return false;
    }

    QString problemOf(const QSqlError& error) const {
        QString problem;
        switch (codeOf(error)) {
        case Full:
            problem = tr("Characters are not being kept: the disk is full.");
            break;
        case IoError:
            problem = tr("Characters are not being kept: the disk could not be written.");
            break;
        case Busy:
        case Locked:
            problem = tr("Characters are not being kept: another program is using their file.");
            break;
        case ReadOnly:
        case CantOpen:
            problem = tr("Characters are not being kept: %1 cannot be written.")
                          .arg(QDir::toNativeSeparators(m_path));
            break;
        default:
            problem = tr("Characters are not being kept: their file could not be written.");
            break;
        }
        return problem + u'\n' + tr("Details: %1").arg(error.text().trimmed());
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

    void setAside() {
        const QString aside = sqlitefile::setAside(m_path);
        tell(m_problem, tr("The characters' file was damaged: it was set aside as %1 and a new "
                           "one begun.")
                            .arg(QFileInfo(aside).fileName()));
    }

    void close() {
        m_open = false;
        if (QSqlDatabase::contains(m_connection)) {
            QSqlDatabase::database(m_connection, false).close();
            QSqlDatabase::removeDatabase(m_connection);
        }
    }

    bool open(bool create) {
        if (m_open) {
            return true;
        }
        const QFileInfo info(m_path);
        if (info.isSymLink()) {
            tell(tr("Characters are not being kept: %1 is a symbolic link.")
                     .arg(QDir::toNativeSeparators(m_path)),
                 m_notice);
            return false;
        }
        if (!info.exists()) {
            if (!create) {
                return false;
            }
            QDir().mkpath(info.absolutePath());
            QFile file(m_path);
            if (file.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
                file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            } else if (!QFileInfo::exists(m_path)) {
                tell(tr("Characters are not being kept: the folder %1 cannot be written.")
                         .arg(QDir::toNativeSeparators(info.absolutePath())),
                     m_notice);
                return false;
            }
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QSqlError error = openAndMigrate();
            if (m_open) {
                return true;
            }
            close();
            if (!damaged(error)) {
                if (error.isValid()) {
                    tell(problemOf(error), m_notice);
                }
                return false;
            }
            setAside();
            if (!create) {
                return false;
            }
        }
        return false;
    }

    QSqlError openAndMigrate() {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTryMs));
        if (!db.open()) {
            return db.lastError();
        }
        QSqlQuery q(db);
        // Another program's database is left as it was.
        if (!q.exec(QStringLiteral("PRAGMA application_id")) || !q.next()) {
            return q.lastError();
        }
        const qint64 application = q.value(0).toLongLong();
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
            return q.lastError();
        }
        const bool empty = q.value(0).toLongLong() == 0;
        q.finish();
        if (application != CharacterStore::ApplicationId && !(application == 0 && empty)) {
            tell(tr("Characters are not being kept: %1 is not this program's file of characters "
                    "and is left as it was.")
                     .arg(QDir::toNativeSeparators(m_path)),
                 m_notice);
            return {};
        }
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
            if (!q.exec(QLatin1StringView(pragma))) {
                return q.lastError();
            }
        }
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            return q.lastError();
        }
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
            const QSqlError error = q.lastError();
            q.exec(QStringLiteral("ROLLBACK"));
            return error;
        }
        const int version = q.value(0).toInt();
        q.finish();
        if (version > CharacterStore::SchemaVersion) {
            q.exec(QStringLiteral("ROLLBACK"));
            tell(tr("Characters are not being kept: their file was written by a newer version of "
                    "this program."),
                 m_notice);
            return {};
        }
        if (version == 0 &&
            (!q.exec(QStringLiteral("CREATE TABLE character (id INTEGER PRIMARY KEY "
                                    "AUTOINCREMENT, json TEXT NOT NULL)")) ||
             !q.exec(
                 QStringLiteral("PRAGMA application_id=%1").arg(CharacterStore::ApplicationId)) ||
             !q.exec(
                 QStringLiteral("PRAGMA user_version=%1").arg(CharacterStore::SchemaVersion)))) {
            const QSqlError error = q.lastError();
            q.exec(QStringLiteral("ROLLBACK"));
            return error;
        }
        if (!q.exec(QStringLiteral("COMMIT"))) {
            return q.lastError();
        }
        m_open = true;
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
