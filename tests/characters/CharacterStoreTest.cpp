/*
 * Checks that characters survive the way to JSON and back, and that the store keeps them in its
 * SQLite file through restarts, kills, a full disk, a lock and damage. The store works
 * asynchronously: save() and load() return at once, the saved and loaded signals bring the answers
 * through the event loop, and flush() waits for pending changes. A true flush() does not mean that
 * a write succeeded, so the tests also read problem() and notice(). loadedFrom() opens a fresh
 * store on a path to see what reached the disk. Each store test has its own temporary directory.
 */
#include "CharacterStore.h"
#include "CharacterJson.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

// The JSON rows further down edit this sheet's text, such as "dice": 6 or "left": 2, so a value
// changed here must be changed there too. The id is left alone, which makes save() give a new one.
// The Combat Pool has 2 of 6 left and refreshes each turn; the Karma Pool does not.
Character sheet() {
    Character c;
    c.name = QStringLiteral("Kestrel");
    c.reaction = 5;
    c.initiativeDice = 2;
    c.standing = {{QStringLiteral("Moderate wound"), 2, true}};
    c.tests = {
        {QStringLiteral("Pistols"),
         6,
         4,
         {{QStringLiteral("Smartlink"), -2, true}, {QStringLiteral("Partial light"), 1, false}}},
        {QStringLiteral("Dodge"), 4, 4, {}},
        {QStringLiteral("Stealth"), 5, 5, {}}};
    c.pools = {{QStringLiteral("Combat Pool"), 6, 2, true},
               {QStringLiteral("Karma Pool"), 3, 3, false}};
    return c;
}

// The spy stands before load(), so the answer cannot be missed. After 10 seconds without one the
// list is empty, which looks the same as a file with no characters.
QList<Character> loadedFrom(const QString& path) {
    CharacterStore store(path);
    QSignalSpy loaded(&store, &CharacterStore::loaded);
    store.load();
    if (!loaded.wait(10000)) {
        return {};
    }
    return loaded.takeFirst().at(0).value<QList<Character>>();
}

QByteArray digestOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class CharacterStoreTest : public QObject {
    Q_OBJECT

private slots:
    void aSheetGoesToJsonAndBack() {
        QString problem;
        const auto back = CharacterJson::read(CharacterJson::write(sheet()), problem);
        QVERIFY2(back, qPrintable(problem));
        QCOMPARE(*back, sheet());
    }

    void aHostileFileIsRefusedWithWhy_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("why");
        QByteArray good = CharacterJson::write(sheet());
        // If the piece to replace is not in the JSON, nothing changes, the sheet is read without
        // complaint and the row fails. replace() returns a reference, but the lambda's deduced
        // return type is a plain QByteArray, so the caller gets a copy and not the dead local.
        const auto with = [&good](const char* from, const char* to) {
            QByteArray changed = good;
            return changed.replace(from, to);
        };
        QTest::newRow("not JSON") << QByteArray("{\"name\": ") << "not valid JSON";
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "must be an object";
        QTest::newRow("another format")
            << with("kestrovane-character", "spreadsheet") << "not a Kestrovane character";
        QTest::newRow("a newer version")
            << with("\"version\": 1", "\"version\": 9") << "newer version";
        QTest::newRow("a number for a name")
            << with("\"name\": \"Kestrel\"", "\"name\": 7") << "\"name\" must be a text";
        QTest::newRow("a text for dice")
            << with("\"dice\": 6", "\"dice\": \"six\"")
            << "Test 1: \"dice\" must be a whole number from 0 to 32767";
        QTest::newRow("a huge number")
            << with("\"dice\": 6", "\"dice\": 1e300") << "Test 1: \"dice\" must be a whole number";
        QTest::newRow("a fraction") << with("\"reaction\": 5", "\"reaction\": 5.5")
                                    << "\"reaction\" must be a whole number";
        // The upper bound is the pool's own size, 6, and not a fixed limit.
        QTest::newRow("more left than the pool")
            << with("\"left\": 2", "\"left\": 99")
            << "Pool 1: \"left\" must be a whole number from 0 to 6";
        QTest::newRow("a name of 10^5 characters")
            << with("\"Kestrel\"", ("\"" + QByteArray(100000, 'x') + "\"").constData())
            << "longer than 200 characters";
        QByteArray many = "{\"reason\": \"x\", \"value\": 1, \"on\": true}";
        QByteArray million = "[" + many;
        million.reserve(million.size() * 1000000);
        for (int i = 1; i < 20000; ++i) {
            million += ", " + many;
        }
        million += "]";
        // The old entries move under a key "x", so the text stays valid JSON and the number of
        // entries is what gets it refused.
        QTest::newRow("20000 modifiers")
            << with("\"standing\": [", ("\"standing\": " + million + ", \"x\": [").constData())
            << "\"standing\" has more than 50 entries";
        // Blanks, one byte past MaxBytes. The expected words are about size and not about JSON, so
        // the size has to be checked before parsing.
        QTest::newRow("10^6 modifiers, past the size a file may have")
            << QByteArray(CharacterJson::MaxBytes + 1, ' ') << "larger than";
        QTest::newRow("invalid UTF-8") << with("Kestrel", "Kes\xff\xfetrel") << "not valid JSON";
        QTest::newRow("no name") << with("\"name\": \"Kestrel\"", "\"name\": \"  \"") << "no name";
    }

    void aHostileFileIsRefusedWithWhy() {
        QFETCH(QByteArray, json);
        QFETCH(QString, why);
        QString problem;
        QVERIFY(!CharacterJson::read(json, problem));
        QVERIFY2(problem.contains(why), qPrintable(problem));
    }

    void charactersAndTheirPoolsAreKeptAcrossRuns() {
        QTemporaryDir dir;
        // Nothing here makes the data directory, so the store has to.
        const QString path = dir.filePath(QStringLiteral("data/characters.sqlite"));
        qint64 id = 0;
        {
            CharacterStore store(path);
            QSignalSpy saved(&store, &CharacterStore::saved);
            // The 7 is the caller's own number: saved gives it back as its first argument, with
            // the character's id as the second.
            store.save(sheet(), 7);
            QVERIFY(saved.wait());
            QCOMPARE(saved.first().at(0).toULongLong(), 7u);
            id = saved.first().at(1).toLongLong();
            QVERIFY(id > 0);
            // A pool spent, then refreshed by a new turn, is kept as it was left.
            Character spent = sheet();
            // With the id set, save() replaces the kept character; the single entry counted below
            // depends on it.
            spent.id = id;
            spent.pools[0].left = 0;
            spent.pools[1].left = 1;
            // Lifts the Combat Pool from 0 to 6 and leaves the Karma Pool at 1.
            spent.newTurn();
            store.save(spent);
            QVERIFY(store.flush());
            QVERIFY(store.problem().isEmpty());
        }
        const QList<Character> kept = loadedFrom(path);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].id, id);
        QCOMPARE(kept[0].pools[0].left, 6); // refreshed every turn
        QCOMPARE(kept[0].pools[1].left, 1); // by hand only
        QCOMPARE(kept[0].tests, sheet().tests);
#ifdef Q_OS_UNIX
        // The player's alone (on Windows, by the profile's own access list).
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
#endif
    }

    void aFileThatIsNotTheStoresIsLeftAsItWas() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        {
            // The block ends the life of db before removeDatabase(), which must not find the
            // connection still in use. The file is sound SQLite but holds a table that is not the
            // store's.
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery(QStringLiteral("CREATE TABLE notes (x)"), db);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        const QByteArray before = digestOf(path);
        CharacterStore store(path);
        QSignalSpy state(&store, &CharacterStore::stateChanged);
        store.save(sheet());
        QVERIFY(store.flush());
        QTRY_VERIFY(store.problem().contains(QStringLiteral("left as it was")));
        QCOMPARE(digestOf(path), before);
    }

    // A program killed in the middle of its changes loses none it had committed.
    void aKillLosesNoCommittedChange() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        for (int run = 0; run < 5; ++run) {
            QProcess writer;
            writer.start(QStringLiteral(CHARACTER_WRITER), {path, QStringLiteral("100000")});
            int kept = 0;
            // The runs wait for at least 20, 30, 40, 50 and 60 changes, so the kills come at
            // different points, all on the same file.
            while (kept < 20 + 10 * run && writer.waitForReadyRead(10000)) {
                while (writer.canReadLine()) {
                    // mid(5) cuts off "kept ", so "kept 37" gives 37.
                    kept = writer.readLine().trimmed().mid(5).toInt();
                }
            }
            QVERIFY(kept > 0);
            writer.kill();
            QVERIFY(writer.waitForFinished(10000));
            // Lines still in the pipe at the kill count too, as each was printed after its change
            // was committed.
            while (writer.canReadLine()) {
                kept = writer.readLine().trimmed().mid(5).toInt();
            }
            // The writer commits before it prints, so the file may be ahead of the last line read;
            // hence >= below and not ==.
            const QList<Character> after = loadedFrom(path);
            QVERIFY(!after.isEmpty());
            // The last of this run's character, as far as it got.
            QVERIFY2(
                after.constLast().reaction >= kept % 1001,
                qPrintable(QStringLiteral("%1 < %2").arg(after.constLast().reaction).arg(kept)));
        }
    }

    // A full disk is told and the change tried again with the next; another program's lock
    // is waited out off the caller's thread.
    void aFullDiskAndALockHeldElsewhere() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        CharacterStore store(path);
        QSignalSpy saved(&store, &CharacterStore::saved);
        store.save(sheet(), 1);
        QVERIFY(saved.wait());
        Character c = sheet();
        c.id = saved.first().at(1).toLongLong();
#ifdef Q_OS_UNIX
        // A file size limit makes the disk as good as full.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        // By default SIGXFSZ ends a process that writes past the limit. Ignored, it lets the write
        // fail with an error that the store can report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = before;
        // The limit holds for each file by itself, so the sum still leaves room to grow. The sheet
        // below, with 50 reasons of 200 characters, has to outgrow that room.
        full.rlim_cur = static_cast<rlim_t>(QFileInfo(path).size() +
                                            QFileInfo(path + QStringLiteral("-wal")).size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
        c.name = QString(200, u'x');
        c.tests.append(NamedTest{QString(200, u'y'), 1, 4,
                                 QList<Modifier>(50, {QString(200, u'z'), 1, true})});
        store.save(c);
        QVERIFY(store.flush());
        // The limit goes back before the signal's action; the other way round, a write in between
        // could end the test.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        QTRY_VERIFY2(
            store.problem().startsWith(QStringLiteral("Characters are not being kept: the disk")),
            qPrintable(store.problem()));
#endif
        QProcess holder;
        holder.start(QStringLiteral(ROLLLOG_WRITER),
                     {path, QStringLiteral("hold"), QStringLiteral("1000")});
        QVERIFY(holder.waitForReadyRead(10000));
        // save() must return within 50 ms although the file is locked; flush() further down is
        // what waits for the write.
        QElapsedTimer asking;
        asking.start();
        store.save(c);
        QVERIFY(asking.elapsed() < 50);
        QVERIFY(holder.waitForFinished(10000));
        QVERIFY(store.flush());
        QTRY_VERIFY(store.problem().isEmpty());
        QCOMPARE(loadedFrom(path).constFirst().name, c.name);
    }

    void aDamagedFileIsSetAside() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        QFile garbage(path);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // These 4096 bytes are no SQLite file at all. The store moves such a file away, unlike the
        // sound database in the test above, and the save goes into a new file at the same path.
        garbage.write(QByteArray(4096, 'x'));
        garbage.close();
        {
            CharacterStore store(path);
            store.save(sheet());
            QVERIFY(store.flush());
            QTRY_VERIFY(store.notice().contains(QStringLiteral("set aside")));
        }
        QCOMPARE(loadedFrom(path).size(), 1);
    }
};

QTEST_GUILESS_MAIN(CharacterStoreTest)
#include "CharacterStoreTest.moc"
