// The characters' file under the rules every store's file keeps (sqlitefile): another program's
// lock, files that are not the store's, links, the folder's rights, rows that cannot be read,
// and changes that could not be kept yet.
#include "CharacterJson.h"
#include "CharacterStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// The id is left unset, so saving the result makes a new character; a test that wants to change a
// stored one sets the id itself. The single test in the list gives the JSON some nested content
// besides the name.
Character named(const QString& name) {
    Character c;
    c.name = name;
    c.tests = {{QStringLiteral("Pistols"), 6, 4, {}}};
    return c;
}

// Keeps the character in a store of its own, closed again; its id.
qint64 kept(const QString& path, const Character& c) {
    // The spy is made before save so that the signal cannot slip past it. Its first argument is
    // the number handed to save, its second the id the character got. If nothing arrives within
    // ten seconds the result is 0, which is why callers check for an id above 0. The store is
    // destroyed on return, so its connection is gone before a caller locks, replaces or changes
    // the file.
    CharacterStore store(path);
    QSignalSpy saved(&store, &CharacterStore::saved);
    store.save(c, 1);
    return saved.wait(10000) ? saved.first().at(1).toLongLong() : 0;
}

QByteArray digestOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Hidden and System entries are asked for as well, so that a leftover such as a dangling link
// would show. Folders are not listed, which the test with a folder at the store's path depends on.
QStringList filesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
}

// Another connection to the file, as another program would have, in this thread.
class Other {
public:
    // Qt keeps connections in one registry by name, and adding a name a second time replaces the
    // first connection. The counter gives other-1, other-2 and so on, so two instances can be open
    // together. The local handle ends with the constructor, and later calls look the connection up
    // by name.
    explicit Other(const QString& path)
        : m_name(QStringLiteral("other-%1").arg(++count)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Other() { close(); }
    // Values are bound by position to the question marks in the statement. A failure is printed
    // with SQLite's own reason before false is returned, so a QVERIFY around the call leaves more
    // in the log than a bare failure.
    bool exec(const QString& statement, const QVariantList& values = {}) {
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.prepare(statement);
        for (const QVariant& value : values) {
            q.addBindValue(value);
        }
        const bool done = q.exec();
        if (!done) {
            qWarning("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
        }
        return done;
    }
    // Gives the first column of each row as bytes, in the order of the query. A query that fails
    // yields no rows and so an empty list. Callers cast text to BLOB in the statement, because
    // text would pass through a QString and bytes that are not UTF-8 would be changed on the way.
    QList<QByteArray> column(const QString& statement) {
        QList<QByteArray> values;
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.exec(statement);
        while (q.next()) {
            values << q.value(0).toByteArray();
        }
        return values;
    }
    void close() {
        // Tests call close to let go of a lock midway and the destructor calls it again, so a
        // connection already removed must be passed over. Closing rolls back an open transaction
        // and with it frees the lock. The handle in the next line is a temporary that dies before
        // removeDatabase, which wants no handle still in use.
        if (QSqlDatabase::contains(m_name)) {
            QSqlDatabase::database(m_name).close();
            QSqlDatabase::removeDatabase(m_name);
        }
    }

private:
    static inline int count = 0;
    QString m_name;
};

// The character as the file holds it now.
QString nameIn(const QString& path, qint64 id) {
    // An empty name comes back both for a missing row and for JSON that cannot be read, so a
    // comparison with the expected name fails in either case. The reason that read puts in why is
    // dropped.
    Other other(path);
    const auto rows = other.column(
        QStringLiteral("SELECT CAST(json AS BLOB) FROM character WHERE id = %1").arg(id));
    QString why;
    const auto c = rows.isEmpty() ? std::nullopt : CharacterJson::read(rows.first(), why);
    return c ? c->name : QString();
}

} // namespace

// Each test works in a temporary folder of its own, so none sees another's file. The store answers
// later, through its loaded and saved signals and through problem and notice, so the tests wait
// with a QSignalSpy or a QTRY macro instead of reading a result straight after a call. A slot
// ending in _data supplies the rows for the test of the same name.
class CharacterFileTest : public QObject {
    Q_OBJECT

private slots:
    // With a write-ahead journal, BEGIN EXCLUSIVE keeps out other writers but still lets them
    // read. The second row sets the exclusive locking mode before its first access to the tables
    // and then writes, which shuts readers out too.
    void aLockHeldAtTheStartIsWaitedOut_data() {
        QTest::addColumn<QStringList>("hold");
        QTest::newRow("another program's write lock")
            << QStringList{QStringLiteral("BEGIN EXCLUSIVE")};
        QTest::newRow("another program holding the whole file") << QStringList{
            QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), QStringLiteral("BEGIN EXCLUSIVE"),
            QStringLiteral("UPDATE character SET json = json")};
    }

    // Load and save are both asked for while the lock is held, and must take effect in that order
    // once it is gone: first the list as the file had it, then the change.
    void aLockHeldAtTheStartIsWaitedOut() {
        QFETCH(QStringList, hold);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        QVERIFY(kept(path, named(QStringLiteral("Kestrel"))) > 0);
        Other other(path);
        for (const QString& statement : hold) {
            QVERIFY(other.exec(statement));
        }
        CharacterStore store(path);
        QSignalSpy loaded(&store, &CharacterStore::loaded);
        store.load();
        store.save(named(QStringLiteral("Wren")));
        // Said while this thread goes on; nothing loaded in the meantime, not even an empty
        // list.
        QTRY_COMPARE(store.problem(), QStringLiteral("Characters cannot be read yet: another "
                                                     "program is using their file."));
        QVERIFY(loaded.isEmpty());
        other.close();
        QVERIFY(loaded.wait(10000));
        // Taking the signal out leaves the spy empty, so the size of 0 checked at the end proves
        // that keeping Wren did not send a second list. Only Kestrel may be in this one, since
        // load was asked for before the save.
        const auto characters = loaded.takeFirst().at(0).value<QList<Character>>();
        QCOMPARE(characters.size(), 1);
        QCOMPARE(characters[0].name, QStringLiteral("Kestrel"));
        // The change asked for meanwhile is kept after it, and the line goes.
        QVERIFY(store.flush());
        QTRY_VERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        QCOMPARE(loaded.size(), 0);
    }

    void theEndIsNotHeldByAnotherProgramsLock() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        QVERIFY(kept(path, named(QStringLiteral("Kestrel"))) > 0);
        Other other(path);
        QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QElapsedTimer ending;
        {
            // The inner block makes the store's destructor run while the other connection still
            // holds its lock; that destructor is what is being timed.
            CharacterStore store(path);
            store.load();
            // Waiting for the problem first makes sure the store has already met the lock when the
            // clock starts. Otherwise it might end before it had tried the file at all.
            QTRY_VERIFY(!store.problem().isEmpty());
            ending.start();
        }
        QVERIFY2(ending.elapsed() < 5000, qPrintable(QString::number(ending.elapsed())));
    }

    // Once the disk has room again the change is kept, with no other asked for.
    void aChangeThatFailedIsKeptByItself() {
#ifndef Q_OS_UNIX
        QSKIP("A file size limit makes the disk full only on Unix");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        CharacterStore store(path);
        QSignalSpy saved(&store, &CharacterStore::saved);
        store.save(named(QStringLiteral("Kestrel")), 1);
        QVERIFY(saved.wait(10000));
        // The new version has to be too big for the space already there: 50 modifiers of 200
        // letters make 10,000, and the two other long names bring it to 10,400 letters before any
        // JSON around them.
        Character c = named(QString(200, u'x'));
        c.id = saved.takeFirst().at(1).toLongLong();
        c.tests.append(NamedTest{QString(200, u'y'), 1, 4,
                                 QList<Modifier>(50, {QString(200, u'z'), 1, true})});
        // The limit belongs to the whole process, so the old one is saved here and put back before
        // the results are checked.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        // By default this signal ends a process that writes past its file size limit. Ignored, it
        // lets the write fail with an error, which the store can report as it would a full disk.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = before;
        // The limit holds for each file by itself, not for the two together. With a database of
        // 4,096 bytes and a journal of 8,192, neither could grow past 12,288. A journal that does
        // not exist counts as 0. Only the soft limit is lowered, so it can be raised again without
        // special rights.
        full.rlim_cur = static_cast<rlim_t>(QFileInfo(path).size() +
                                            QFileInfo(path + QStringLiteral("-wal")).size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
        store.save(c, 2);
        // True is expected here although the change cannot be written, so a true result from flush
        // does not mean that the change is in the file. The saved signal tells that.
        QVERIFY(store.flush());
        // A QTRY macro would return from the test on failure with the tiny limit still in force
        // for the tests after it. The outcome is therefore held in a variable and checked once the
        // limit and the signal handler are back.
        const bool told = QTest::qWaitFor([&] {
            return store.problem().startsWith(
                QStringLiteral("Characters are not being kept: the disk"));
        });
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        QVERIFY2(told, qPrintable(store.problem()));
        QVERIFY(saved.isEmpty());
        // No save is asked for after the limit is lifted, so this signal can only come from the
        // store trying again by itself. The number 2 shows that it answers the second save; the
        // first one's signal was taken out of the spy above.
        QVERIFY(saved.wait(10000));
        QCOMPARE(saved.first().at(0).toULongLong(), quint64(2));
        QTRY_VERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        QCOMPARE(nameIn(path, c.id), c.name);
#endif
    }

    // Held to the end, the change is left beside the file and kept at the next start.
    void whatIsNotKeptByTheEndIsKeptAtTheNextStart() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        const QString waiting = path + QStringLiteral(".waiting.json");
        Character c = named(QStringLiteral("Kestrel"));
        // With the id set, the later save changes the stored row instead of adding a second
        // character.
        c.id = kept(path, c);
        QVERIFY(c.id > 0);
        c.name = QStringLiteral("Wren");
        Other other(path);
        QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QElapsedTimer ending;
        {
            CharacterStore store(path);
            store.save(c);
            // No row has this id, since the file holds one character only. The removal still
            // counts as a change, which is why the notice at the next start speaks of 2 while the
            // list has a single character.
            store.remove(c.id + 1);
            QTRY_COMPARE(store.problem(),
                         QStringLiteral("Changes to the characters are waiting: another program is "
                                        "using their file; they are kept as soon as it is free, "
                                        "or at the next start."));
            // Started only after the store has said that it is waiting, so the time measured is
            // that of the destructor, which has to write the side file.
            ending.start();
        }
        QVERIFY2(ending.elapsed() < 4000, qPrintable(QString::number(ending.elapsed())));
        QVERIFY(QFileInfo::exists(waiting));
#ifdef Q_OS_UNIX
        // Qt reports the rights of the current user in the User flags beside those of the owner,
        // so these are masked out first. Read and write for the owner must then be all that
        // remains; a single bit for the group or others makes the comparison fail.
        QCOMPARE(QFile::permissions(waiting) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
        // The lock has to go before the second store starts, or its load would wait as the first
        // one's changes did.
        other.close();
        CharacterStore store(path);
        QSignalSpy loaded(&store, &CharacterStore::loaded);
        store.load();
        QVERIFY(loaded.wait(10000));
        const auto characters = loaded.first().at(0).value<QList<Character>>();
        QCOMPARE(characters.size(), 1);
        QCOMPARE(characters[0].name, QStringLiteral("Wren"));
        QCOMPARE(store.notice(),
                 QStringLiteral("2 changes to the characters left waiting at the last end were "
                                "kept."));
        // Once its changes are in the database the side file must be gone, or they would be
        // applied again at a later start.
        QVERIFY(!QFileInfo::exists(waiting));
    }

    // The rows fail at different depths: text that breaks off, valid JSON whose character has
    // another format, and a removal that is well formed except for its negative id.
    void aSideFileThatCannotBeTrustedIsSetAside_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("not JSON") << QByteArray("[{\"id\": 1, ");
        QTest::newRow("an entry that is not a character")
            << QByteArray("[{\"id\": 1, \"character\": {\"format\": \"spreadsheet\"}}]");
        QTest::newRow("an id that is not one") << QByteArray("[{\"id\": -1, \"removed\": true}]");
    }

    // A side file that cannot be read must neither stop the characters in the database from
    // loading nor be lost: it is renamed, and the notice says so.
    void aSideFileThatCannotBeTrustedIsSetAside() {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        QVERIFY(kept(path, named(QStringLiteral("Kestrel"))) > 0);
        QFile waiting(path + QStringLiteral(".waiting.json"));
        QVERIFY(waiting.open(QIODevice::WriteOnly));
        waiting.write(contents);
        waiting.close();
        CharacterStore store(path);
        QSignalSpy loaded(&store, &CharacterStore::loaded);
        store.load();
        QVERIFY(loaded.wait(10000));
        const auto characters = loaded.first().at(0).value<QList<Character>>();
        QCOMPARE(characters.size(), 1);
        QCOMPARE(characters[0].name, QStringLiteral("Kestrel"));
        QVERIFY2(store.notice().contains(QStringLiteral("could not be read")),
                 qPrintable(store.notice()));
        // The end of the new name varies, so the file is found by pattern. Exactly one match is
        // expected.
        const QStringList aside =
            QDir(dir.path())
                .entryList({QStringLiteral("characters.sqlite.waiting.json.damaged-*")},
                           QDir::Files);
        QCOMPARE(aside.size(), 1);
        // From here on this name hides the helper function kept, which the test has already used
        // above.
        QFile kept(dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The contents are compared byte for byte, so whatever the side file held can still be
        // recovered by hand.
        QCOMPARE(kept.readAll(), contents);
        QVERIFY(!waiting.exists());
    }

    void filesNotTheStoresAreLeftAsTheyWere_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("told");
        QTest::newRow("another program's database")
            << QStringList{QStringLiteral("CREATE TABLE notes (text TEXT)"),
                           QStringLiteral("INSERT INTO notes VALUES ('mine')")}
            << QStringLiteral("is not this program's file");
        // Merely opening a write-ahead database can create -wal and -shm files beside it, so these
        // rows test more than whether the main file is written to.
        QTest::newRow("another program's database, write-ahead")
            << QStringList{QStringLiteral("PRAGMA journal_mode=WAL"),
                           QStringLiteral("CREATE TABLE notes (text TEXT)"),
                           QStringLiteral("INSERT INTO notes VALUES ('mine')")}
            << QStringLiteral("is not this program's file");
        // The application id is the store's own and the table has the expected name, so only the
        // version, one above the store's, marks the file as one to leave alone.
        const QStringList newer{
            QStringLiteral("PRAGMA application_id=%1").arg(CharacterStore::ApplicationId),
            QStringLiteral("PRAGMA user_version=%1").arg(CharacterStore::SchemaVersion + 1),
            QStringLiteral("CREATE TABLE character (id INTEGER PRIMARY KEY, json TEXT)")};
        QTest::newRow("a newer version's file") << newer << QStringLiteral("newer version");
        QTest::newRow("a newer version's file, write-ahead")
            << QStringList{QStringLiteral("PRAGMA journal_mode=WAL")} + newer
            << QStringLiteral("newer version");
    }

    void filesNotTheStoresAreLeftAsTheyWere() {
        QFETCH(QStringList, statements);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        {
            // The maker is closed before the digest is taken. When the last connection to a
            // write-ahead database closes, SQLite moves the journal into the main file and deletes
            // it, so the digest covers all that was written.
            Other maker(path);
            for (const QString& statement : statements) {
                QVERIFY(maker.exec(statement));
            }
        }
        const QByteArray before = digestOf(path);
        {
            CharacterStore store(path);
            QSignalSpy loaded(&store, &CharacterStore::loaded);
            store.load();
            // Unlike a lock, which holds loaded back, a file that is not the store's gets an
            // answer at once, with an empty list. A change asked for afterwards ends in the
            // problem text and not in the file.
            QVERIFY(loaded.wait(10000));
            QVERIFY(loaded.first().at(0).value<QList<Character>>().isEmpty());
            store.save(named(QStringLiteral("Kestrel")));
            QVERIFY(store.flush());
            QTRY_VERIFY2(store.problem().contains(told), qPrintable(store.problem()));
        }
        // Byte for byte, with no journal or shared memory left beside it.
        QCOMPARE(digestOf(path), before);
        QCOMPARE(filesIn(dir), QStringList{QStringLiteral("characters.sqlite")});
    }

    // The path exists but can never be opened as a database. Load still answers, and the later
    // save must neither replace the folder nor put anything in it.
    void aFolderAtThePathIsToldAndLeftAsItWas() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        QVERIFY(QDir().mkdir(path));
        CharacterStore store(path);
        QSignalSpy loaded(&store, &CharacterStore::loaded);
        store.load();
        QVERIFY(loaded.wait(10000));
        store.save(named(QStringLiteral("Kestrel")));
        QVERIFY(store.flush());
        QTRY_COMPARE(store.problem(),
                     QStringLiteral("Characters are not being kept: %1 is a folder, not their "
                                    "file, and is left as it was.")
                         .arg(QDir::toNativeSeparators(path)));
        QVERIFY(QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // Since filesIn leaves folders out, the empty list means that no journal, side file or
        // other file was made next to the folder.
        QCOMPARE(filesIn(dir), QStringList{});
    }

    // The link column is a suffix to the store's path: empty puts the link at the path itself,
    // -wal puts it where SQLite would open the journal.
    void aSymbolicLinkIsRefused_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("toADatabase");
        QTest::newRow("the file, to an empty file") << QString() << false;
        QTest::newRow("the file, to another database") << QString() << true;
        QTest::newRow("its journal") << QStringLiteral("-wal") << false;
    }

    // The characters of a file elsewhere, reached through a link at the store's path, are
    // neither loaded as the window opens nor written to.
    void aLinkedCharactersFileIsNeitherReadNorWritten() {
#ifdef Q_OS_WIN
        QSKIP("A link that QFile makes on Windows is a shortcut, a file of its own");
#endif
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere/characters.sqlite"));
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        // The target is written by the store itself and is valid in every way, so the link is the
        // only reason left for refusing it.
        QVERIFY(kept(target, named(QStringLiteral("Kestrel"))) > 0);
        const QByteArray before = digestOf(target);
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        QVERIFY(QFile::link(target, path));
        CharacterStore store(path);
        QSignalSpy loaded(&store, &CharacterStore::loaded);
        store.load();
        QVERIFY(loaded.wait(10000));
        QVERIFY(loaded.first().at(0).value<QList<Character>>().isEmpty());
        // Checked before any save, so the load alone must have brought up the message.
        QTRY_VERIFY2(store.problem().contains(QStringLiteral("symbolic link")),
                     qPrintable(store.problem()));
        store.save(named(QStringLiteral("Wren")));
        QVERIFY(store.flush());
        QCOMPARE(digestOf(target), before);
    }

    void aSymbolicLinkIsRefused() {
        QFETCH(QString, link);
        QFETCH(bool, toADatabase);
#ifdef Q_OS_WIN
        QSKIP("A link that QFile makes on Windows is a shortcut, a file of its own");
#endif
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere/other.db"));
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        if (toADatabase) {
            Other maker(target);
            QVERIFY(maker.exec(QStringLiteral("CREATE TABLE t (x)")));
        } else {
            // Opening for writing creates the file with no bytes in it. SQLite takes an empty file
            // for a new database, so a store that followed the link would fill it.
            QFile empty(target);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        const QByteArray before = digestOf(target);
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        // For the journal row the database itself must be real. The store that made it is closed
        // by now and must have left no journal behind, because QFile::link does not overwrite and
        // would fail below.
        if (!link.isEmpty()) {
            QVERIFY(kept(path, named(QStringLiteral("Kestrel"))) > 0);
        }
        QVERIFY(QFile::link(target, path + link));
        CharacterStore store(path);
        QSignalSpy saved(&store, &CharacterStore::saved);
        store.save(named(QStringLiteral("Wren")));
        QVERIFY(store.flush());
        QTRY_VERIFY2(store.problem().contains(QStringLiteral("symbolic link")),
                     qPrintable(store.problem()));
        QVERIFY(saved.isEmpty());
        QCOMPARE(digestOf(target), before);
        // The target's folder is counted as well, since SQLite could have put a journal beside the
        // file the link leads to, leaving the target's own bytes unchanged.
        QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files).size(), 1);
    }

    void theFoldersMadeAreTheOwnersAlone() {
#ifndef Q_OS_UNIX
        QSKIP("On Windows the profile's own access list keeps others out");
#else
        QTemporaryDir dir;
        // Neither folder exists yet, so the store has to make both on its way to the file.
        QVERIFY(kept(dir.filePath(QStringLiteral("data/kestrovane/characters.sqlite")),
                     named(QStringLiteral("Kestrel"))) > 0);
        constexpr QFileDevice::Permissions Others =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // The outer folder is checked too: with rights for others there, its contents could be
        // listed or changed even if the inner one were closed.
        for (const QString& folder : {QStringLiteral("data"), QStringLiteral("data/kestrovane")}) {
            QCOMPARE(QFile::permissions(dir.filePath(folder)) & Others, QFileDevice::Permissions());
        }
#endif
    }

    // The %1 in each text stays open here, because the temporary folder's path is known only once
    // the test runs.
    void saysWhatCannotBeWritten_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("told");
        // A plain file where the folder should be: no one, not even root, can make the folder.
        QTest::newRow("a folder that cannot be made")
            << QStringLiteral("blocker/data/characters.sqlite")
            << QStringLiteral("Characters are not being kept: the folder %1 cannot be made.");
        QTest::newRow("a read-only file")
            << QStringLiteral("characters.sqlite")
            << QStringLiteral("Characters are not being kept: %1 cannot be written.");
    }

    void saysWhatCannotBeWritten() {
        QFETCH(QString, where);
        QFETCH(QString, told);
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = dir.filePath(where);
        // True only for the row whose file lies directly in the temporary folder: there a real
        // file is made and then turned read-only. The other row's folder would lie under blocker,
        // so nothing can be prepared for it.
        if (QFileInfo(path).absolutePath() == dir.path()) {
            QVERIFY(kept(path, named(QStringLiteral("Kestrel"))) > 0);
            QFile::setPermissions(path, QFileDevice::ReadOwner);
        }
        // The message names the folder when that is what fails and the file otherwise, so the text
        // expected decides which path goes into it.
        const QString name = QDir::toNativeSeparators(
            told.contains(QStringLiteral("folder")) ? QFileInfo(path).absolutePath() : path);
        CharacterStore store(path);
        store.save(named(QStringLiteral("Wren")));
        QVERIFY(store.flush());
        // Only the first line is compared, which leaves room for further detail after a line
        // break.
        QTRY_COMPARE(store.problem().section(u'\n', 0, 0), told.arg(name));
    }

    // The rows cover text that breaks off, JSON of the wrong shape, bad bytes within a good
    // character, and two rows at once, which also changes the wording to the plural.
    void aRowThatCannotBeReadIsSetAside_data() {
        QTest::addColumn<QList<QByteArray>>("rows");
        QTest::addColumn<QString>("told");
        QTest::newRow("not JSON") << QList<QByteArray>{"{\"name\": "}
                                  << QStringLiteral(
                                         "1 character could not be read and was set aside.");
        QTest::newRow("JSON of another kind")
            << QList<QByteArray>{"[1, 2]"}
            << QStringLiteral("1 character could not be read and was set aside.");
        // A character in every other way.
        QTest::newRow("text that is not UTF-8")
            << QList<QByteArray>{CharacterJson::write(named(QStringLiteral("Kestrel")))
                                     .replace("Kestrel", "Kes\xff\xfetrel")}
            << QStringLiteral("1 character could not be read and was set aside.");
        QTest::newRow("two of them")
            << QList<QByteArray>{"{", "{\"format\": \"spreadsheet\"}"}
            << QStringLiteral("2 characters could not be read and were set aside.");
    }

    void aRowThatCannotBeReadIsSetAside() {
        QFETCH(QList<QByteArray>, rows);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        const qint64 kestrel = kept(path, named(QStringLiteral("Kestrel")));
        QVERIFY(kestrel > 0);
        {
            Other other(path);
            for (const QByteArray& row : rows) {
                // A QByteArray is bound as a BLOB. The cast stores it as text, the type the column
                // normally holds, without altering its bytes, even where they are not UTF-8.
                QVERIFY(other.exec(QStringLiteral("INSERT INTO character (json) VALUES "
                                                  "(CAST(? AS TEXT))"),
                                   {row}));
            }
        }
        {
            CharacterStore store(path);
            QSignalSpy loaded(&store, &CharacterStore::loaded);
            store.load();
            QVERIFY(loaded.wait(10000));
            const auto characters = loaded.first().at(0).value<QList<Character>>();
            QCOMPARE(characters.size(), 1);
            QCOMPARE(characters[0].name, QStringLiteral("Kestrel"));
            // The one good character loads as usual; the notice counts the others.
            QTRY_COMPARE(store.notice(), told);
            // Later changes, a new character and one gone, leave what was set aside.
            store.save(named(QStringLiteral("Wren")));
            store.remove(kestrel);
            QVERIFY(store.flush());
            QVERIFY(store.problem().isEmpty());
        }
        {
            // Opened after the store has ended, so its changes are all in the file. The rows set
            // aside must match what was inserted, byte for byte and in the same order.
            Other other(path);
            QCOMPARE(other.column(QStringLiteral(
                         "SELECT CAST(json AS BLOB) FROM character_aside ORDER BY id")),
                     rows);
            // With two bad rows the table starts with three: two are moved out, Wren is added and
            // Kestrel removed, which leaves one.
            QCOMPARE(other.column(QStringLiteral("SELECT count(*) FROM character")),
                     QList<QByteArray>{"1"});
        }
        CharacterStore again(path);
        QSignalSpy loaded(&again, &CharacterStore::loaded);
        again.load();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(loaded.first().at(0).value<QList<Character>>().constFirst().name,
                 QStringLiteral("Wren"));
        // The rows set aside are no longer among the characters, so a second start finds nothing
        // to report.
        QVERIFY(again.notice().isEmpty());
    }
};

// The tests need an event loop for their signals and waits but no window, so this main makes a
// QCoreApplication and runs without a display.
QTEST_GUILESS_MAIN(CharacterFileTest)
#include "CharacterFileTest.moc"
