/*
 * Exercises the log of presses from recording to reading, export, posting, trimming, clearing and
 * moving from older layouts, and its behaviour while another process holds the file. A press goes
 * from record() to a writer and into SQLite, and the tests read it back through LogReader or by
 * plain SQL. What a lock holds back at the end goes to a waiting file, which the next start writes
 * in order. A second process provides the lock in most of those tests. The wait for keeping is
 * long where a press must be kept before the next step, and 30 ms where the test wants it left
 * waiting.
 */
#include "RollLog.h"
#include "DiceBlob.h"
#include "LogExport.h"
#include "LogFile.h"
#include "LogReader.h"
#include "LogWriter.h"
#include "PressFacts.h"
#include "PressOutbox.h"
#include "SyncCounter.h"
#include "WaitingPresses.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <map>
#include <numeric>
#include <set>
#include <thread>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

// Test data columns travel inside a QVariant, which needs these types declared as metatypes.
Q_DECLARE_METATYPE(dice::Results)
Q_DECLARE_METATYPE(std::vector<std::size_t>)

namespace {

// The count goes into the entries as the number of dice and is how the tests recognise a press
// again; it need not match the dice passed. The target is 4 throughout. The dice come in as a
// span, and the callers keep them alive until record() has returned.
PressRecord basicPress(int count, std::span<const dice::DieResult> dice, int successes = 2) {
    PressRecord press;
    press.window = QLatin1StringView(presskeys::Basic);
    press.entries = pressfacts::basicEntries(static_cast<dice::Number>(count), 4);
    press.outcome = pressfacts::successOutcome(successes);
    press.dice = {{QString(), dice}};
    return press;
}

// A log whose presses are each kept before record() returns.
struct Log : RollLog {
    explicit Log(const QString& path, qint64 limit = DefaultSizeLimit)
        : RollLog(path, limit) {
        // This is an upper limit and not a delay: record() answers as soon as the press is kept.
        // Tests that hold the lock set it to 30 ms so that the answer becomes Waiting.
        setKeepWait(std::chrono::seconds(30));
    }
};

// What another program reads of the file: its presses' dice counts, oldest first.
QList<int> countsIn(const QString& path) {
    // The limit of 2^20 presses is far above what a test here writes, so one batch holds the whole
    // log. A press whose entries have no "dice" counts as 0.
    QList<int> counts;
    LogReader reader(path);
    for (const auto& press : reader.batch(0, 1 << 20)) {
        counts << press.press.entries.value(QStringLiteral("dice")).toInt();
    }
    return counts;
}

// Hidden and system entries are listed as well, so that a journal, a shared memory file or a file
// set aside under an odd name is not overlooked.
QStringList filesIn(const QTemporaryDir& dir, const QString& pattern) {
    return QDir(dir.path()).entryList({pattern}, QDir::Files | QDir::System | QDir::Hidden);
}

// Compares a file's contents before and after. A file that cannot be opened gives the digest of no
// bytes, which differs from that of a file with contents.
QByteArray digestOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A database as another program would make one.
void makeDatabase(const QString& path, const QStringList& statements) {
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString& statement : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(statement), qPrintable(statement));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
}

// The cells of each row of a CSV file, its quoting undone, as a spreadsheet reads them.
QList<QStringList> csvRows(const QString& text) {
    // Walks the text once, with one flag for being inside quotes. There, two quotes stand for one
    // and commas and line breaks belong to the cell; outside, a comma ends a cell and CR LF ends a
    // row. The cell "a, ""b""" with its quotes comes out as a, "b".
    QList<QStringList> rows(1);
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The second quote of the pair is stepped over, or it would be taken for the end of
            // the quoted part.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            // Hands the finished cell over and leaves an empty one for the next.
            rows.back() << std::exchange(cell, {});
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            rows.back() << std::exchange(cell, {});
            rows.append(QStringList());
            ++i;
        } else {
            cell += c;
        }
    }
    // Each CR LF opened a new row, so the one after the last line end is empty and is taken away.
    // The text therefore has to end with CR LF, or its last row would be lost.
    rows.removeLast();
    return rows;
}

qint64 pragmaOf(const QString& path, const QString& name) {
    qint64 value = -1;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pragma"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("PRAGMA ") + name, db);
            if (q.next()) {
                value = q.value(0).toLongLong();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pragma"));
    return value;
}

} // namespace

// Each test works in a temporary folder of its own, so no state passes from one to the next. Tests
// that need a second program start a helper process, or open the file through a connection of
// their own.
class RollLogTest : public QObject {
    Q_OBJECT

private slots:
    void keepsEveryPressAsFactsAcrossRuns();
    void blobsAreCompact_data();
    void blobsAreCompact();
    void setsADamagedFileAside_data();
    void setsADamagedFileAside();
    void setsAnUnreadableJournalAside();
    void leavesFilesThatAreNotItsOwnAsTheyWere_data();
    void leavesFilesThatAreNotItsOwnAsTheyWere();
    void refusesASymbolicLink_data();
    void refusesASymbolicLink();
    void theReaderNeverFollowsALink_data();
    void theReaderNeverFollowsALink();
    void saysWhatCannotBeWritten();
    void aFullDiskNeverStopsARoll();
    void twoProgramsAppendWithoutLosingAPress();
    void aPressWaitsInOrderForAnotherProgramsLock();
    void everyWaiterIsToldWhatBecameOfItsJob();
    void dropsTheOldestPressesPastItsLimit();
    void aTrimKeepsTheNewestAndTellsOfPostsItDrops_data();
    void aTrimKeepsTheNewestAndTellsOfPostsItDrops();
    void eachWriteReachesTheDiskAsMeant_data();
    void eachWriteReachesTheDiskAsMeant();
    void theJournalStaysWithinItsBound();
    void withTheLogOffNothingIsMade();
    void migratesAnOldLogKeepingEveryRow();
    void exportsFactsAndWords();
    void exportedCellsNeverRunAsFormulas_data();
    void exportedCellsNeverRunAsFormulas();
    void aReRollPointsAtThePressItReRolls();
    void aReRollNamesThePressOfItsOwnWindow();
    void aReRollSaysWhichDiceItRolledAgain_data();
    void aReRollSaysWhichDiceItRolledAgain();
    void noListsAndOneUnnamedListAreKeptApart_data();
    void noListsAndOneUnnamedListAreKeptApart();
    void aLogOfVersionThreeKnowsItsReRolls();
    void postsAreKeptWithTheirPressAndGoWithIt();
    void aLogOfTheLastVersionTakesPosts();
    void aClearDeletesOnlyThePressesThereWhenAsked_data();
    void aClearDeletesOnlyThePressesThereWhenAsked();
    void quittingWhileAnotherProgramHoldsTheLogLosesNothing();
    void aReRollLeftWaitingNamesThePressOfItsOwnWindow();
    void aClearNotDoneByTheEndIsDoneAtTheNextStart();
    void twoRunsOfTheProgramKeepEachOnesPressesOnce();
    void stoppingEndsEveryWaitForTheWriter();
    void closingEndsTheReadersWaitForAFileHeldTightly();
    void damagedWaitingPressesAreSetAside_data();
    void damagedWaitingPressesAreSetAside();
    void factsBatchReadsWhatChanceDecided();
    void waitingPressesOfTheLastVersionAreWrittenAsTheyWere();
};

void RollLogTest::keepsEveryPressAsFactsAcrossRuns() {
    QTemporaryDir dir;
    // Neither folder exists yet, so the log has to make both before it can open the file.
    const QString path = dir.filePath(QStringLiteral("data/kestrovane/rolls.sqlite"));
    // 5000000000 needs more than 32 bits, and the four dice share one list, so the small ones must
    // survive being stored at its width.
    const dice::Results big{7, 70000, 1, 5000000000};
    const dice::Results second{3};
    {
        Log log(path);
        PressRecord press = basicPress(4, big, 3);
        // A second list with a label shows that lists come back in order, each with its own name
        // and dice.
        press.dice.push_back({QStringLiteral("d8"), second});
        const auto kept = log.record(press);
        QVERIFY2(kept, qPrintable(log.problem()));
        QVERIFY(log.problem().isEmpty());
        QCOMPARE(log.path(), path);
    }
    // The log above is closed by now, so what is read here came through the file and not from
    // memory.
    LogReader reader(path);
    const auto presses = reader.batch(0, 10);
    QCOMPARE(presses.size(), 1u);
    const LoggedPress& press = presses[0].press;
    QCOMPARE(press.window, QStringLiteral("basic"));
    QCOMPARE(press.entries, pressfacts::basicEntries(4, 4));
    QCOMPARE(press.outcome.value(QStringLiteral("successes")).toInt(), 3);
    // The time is the log's own, taken when the press was recorded, so it is checked for being
    // recent and not for a value.
    QVERIFY(press.at.isValid() && press.at.secsTo(QDateTime::currentDateTimeUtc()) < 60);
    QCOMPARE(presses[0].dice.size(), 2u);
    QCOMPARE(presses[0].dice[0].dice, big);
    QCOMPARE(presses[0].dice[1].label, QStringLiteral("d8"));
    QCOMPARE(presses[0].dice[1].dice, second);
    QCOMPARE(pragmaOf(path, QStringLiteral("user_version")), LogFile::SchemaVersion);
    QCOMPARE(pragmaOf(path, QStringLiteral("application_id")), LogFile::ApplicationId);
#ifdef Q_OS_UNIX
    // The player's alone (on Windows, by the profile's own access list).
    constexpr QFileDevice::Permissions Others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Masked with the rights of group and others, nothing may remain; the owner's rights are not
    // judged here.
    QCOMPARE(QFile::permissions(path) & Others, QFileDevice::Permissions());
    // Each folder it made.
    for (const QString& folder : {QStringLiteral("data"), QStringLiteral("data/kestrovane")}) {
        QCOMPARE(QFile::permissions(dir.filePath(folder)) & Others, QFileDevice::Permissions());
    }
#endif
}

void RollLogTest::blobsAreCompact_data() {
    QTest::addColumn<dice::DieResult>("largest");
    QTest::addColumn<int>("width");
    QTest::newRow("d6") << dice::DieResult{255} << 1;
    QTest::newRow("open d100") << dice::DieResult{65535} << 2;
    QTest::newRow("long chain") << dice::DieResult{70000} << 4;
}

void RollLogTest::blobsAreCompact() {
    QFETCH(dice::DieResult, largest);
    QFETCH(int, width);
    // The list is all ones but for its last die. One large face is enough to widen the whole list,
    // and being last it is found only by a look at each die.
    dice::Results dice(32767, 1);
    dice.back() = largest;
    const std::vector<DiceGroup> groups(8, DiceGroup{QString(), dice});
    const QByteArray blob = diceblob::encode(groups);
    // Each of the eight lists takes one byte for the width, four for the count and then its faces.
    // At one byte a face that makes 8 * 32772 = 262176 bytes.
    QCOMPARE(blob.size(), 8 * (5 + 32767 * width));
    const auto back = diceblob::decode(blob, QStringList(8, QString()));
    QVERIFY(back);
    QCOMPARE(back->back().dice, dice);
    // One byte short, the last list cannot be complete, and the whole blob is refused: no lists
    // are returned in part.
    QVERIFY(!diceblob::decode(blob.chopped(1), QStringList(8, QString())));
}

void RollLogTest::setsADamagedFileAside_data() {
    QTest::addColumn<bool>("aDatabase");
    QTest::newRow("not a database") << false;
    QTest::newRow("damaged pages") << true;
}

void RollLogTest::setsADamagedFileAside() {
    QFETCH(bool, aDatabase);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    // Twenty presses of 2000 dice give the table something to lose once its pages are overwritten.
    const dice::Results dice(2000, 3);
    if (aDatabase) {
        Log log(path);
        for (int i = 0; i < 20; ++i) {
            QVERIFY(log.record(basicPress(i, dice)));
        }
    }
    {
        QFile file(path);
        // Opening for writing alone makes the file anew. The database is opened for reading and
        // writing, which keeps what is there apart from what is overwritten.
        QVERIFY(file.open(aDatabase ? QIODevice::ReadWrite : QIODevice::WriteOnly));
        // The pages after the first, as the header gives their size (1 stands for 65536), or
        // from the start of what is only text.
        const QByteArray header = file.read(18);
        // Bytes 16 and 17 of an SQLite header hold the page size, high byte first: 10 00 is 4096.
        // 65536 does not fit in two bytes and is stored as 1.
        const int size =
            header.size() == 18
                ? (static_cast<quint8>(header[16]) << 8 | static_cast<quint8>(header[17]))
                : 0;
        const int page = size == 1 ? 65536 : size;
        // The first page keeps its header and schema, so the file still passes for a database and
        // the damage shows once the pages behind it are read.
        file.seek(aDatabase ? page : 0);
        file.write(QByteArray(aDatabase ? 2 * page : 100, 'x'));
    }
    Log log(path);
    // The press that meets the damage is not lost: the old file is moved aside and a new log at
    // the same path takes it.
    QVERIFY(log.record(basicPress(99, dice)));
    const QStringList aside = filesIn(dir, QStringLiteral("rolls.sqlite.damaged-*"));
    QCOMPARE(aside.size(), 1);
    // The notice names the file that was set aside, so that the player can find it. It is a notice
    // and no problem, because presses are being kept again.
    QVERIFY(log.notice().contains(aside.constFirst()));
    QVERIFY(log.problem().isEmpty());
    QCOMPARE(countsIn(path), QList<int>{99});
}

void RollLogTest::setsAnUnreadableJournalAside() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const dice::Results dice{4};
    {
        Log log(path);
        QVERIFY(log.record(basicPress(1, dice)));
    }
    // Garbage where the journal of presses not yet copied into the file would be.
    QFile journal(path + QStringLiteral("-wal"));
    QVERIFY(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray(70000, 'x'));
    journal.close();
    Log log(path);
    QVERIFY(log.record(basicPress(2, dice)));
    // The journal alone is moved. Closing the first log had copied press 1 into the main file, so
    // both presses are there at the end.
    const QStringList aside = filesIn(dir, QStringLiteral("rolls.sqlite-wal.damaged-*"));
    QCOMPARE(aside.size(), 1);
    QVERIFY2(log.notice().contains(aside.constFirst()), qPrintable(log.notice()));
    QCOMPARE(countsIn(path), (QList<int>{1, 2}));
}

void RollLogTest::leavesFilesThatAreNotItsOwnAsTheyWere_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("told");
    QTest::newRow("another program's database")
        << QStringList{QStringLiteral("CREATE TABLE notes (text TEXT)"),
                       QStringLiteral("INSERT INTO notes VALUES ('mine')")}
        << QStringLiteral("is not a roll log");
    // The table has the right name, but the file carries another program's application id, and
    // that settles it.
    QTest::newRow("a table of the same name")
        << QStringList{QStringLiteral("CREATE TABLE press (x)"),
                       QStringLiteral("PRAGMA user_version=1"),
                       QStringLiteral("PRAGMA application_id=7")}
        << QStringLiteral("is not a roll log");
    // Without an application id, a file at version 1 is a log only by its press table.
    QTest::newRow("version 1, no press table")
        << QStringList{QStringLiteral("CREATE TABLE notes (text TEXT)"),
                       QStringLiteral("INSERT INTO notes VALUES ('mine')"),
                       QStringLiteral("PRAGMA user_version=1")}
        << QStringLiteral("is not a roll log");
    QTest::newRow("version 1, another program's press table")
        << QStringList{QStringLiteral("CREATE TABLE press (id INTEGER PRIMARY KEY, name TEXT)"),
                       QStringLiteral("INSERT INTO press (name) VALUES ('mine')"),
                       QStringLiteral("PRAGMA user_version=1")}
        << QStringLiteral("is not a roll log");
    // It has the columns of the first version and one more, so finding the expected columns is not
    // enough to call it a log. A row this program wrote would lack the player the table demands.
    QTest::newRow("version 1, the first press table and a column more")
        << QStringList{QStringLiteral(
                           "CREATE TABLE press (id INTEGER PRIMARY KEY AUTOINCREMENT, at TEXT,"
                           " window TEXT, test TEXT, entries TEXT, result TEXT, all_ones INTEGER,"
                           " reroll_of INTEGER, labels TEXT, dice BLOB, player TEXT NOT NULL)"),
                       QStringLiteral("PRAGMA user_version=1")}
        << QStringLiteral("is not a roll log");
    // The application id is right and the version one too high: a log, but one that this program
    // must not write to.
    QTest::newRow("a newer log")
        << QStringList{QStringLiteral("PRAGMA application_id=%1").arg(LogFile::ApplicationId),
                       QStringLiteral("PRAGMA user_version=%1").arg(LogFile::SchemaVersion + 1),
                       QStringLiteral("CREATE TABLE press (x)")}
        << QStringLiteral("newer version");
    // Its journal and shared memory gone with the program that closed it last.
    QTest::newRow("another program's database, write-ahead")
        << QStringList{QStringLiteral("PRAGMA journal_mode=WAL"),
                       QStringLiteral("CREATE TABLE notes (text TEXT)"),
                       QStringLiteral("INSERT INTO notes VALUES ('mine')")}
        << QStringLiteral("is not a roll log");
    QTest::newRow("a newer log, write-ahead")
        << QStringList{QStringLiteral("PRAGMA journal_mode=WAL"),
                       QStringLiteral("PRAGMA application_id=%1").arg(LogFile::ApplicationId),
                       QStringLiteral("PRAGMA user_version=%1").arg(LogFile::SchemaVersion + 1),
                       QStringLiteral("CREATE TABLE press (x)")}
        << QStringLiteral("newer version");
}

void RollLogTest::leavesFilesThatAreNotItsOwnAsTheyWere() {
    QFETCH(QStringList, statements);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    makeDatabase(path, statements);
    const QByteArray before = digestOf(path);
    const dice::Results dice{4};
    // The second run has to pass over the foreign file again and come to the same second file, not
    // make a third.
    for (int run = 0; run < 2; ++run) {
        Log log(path);
        QVERIFY2(log.record(basicPress(run, dice)), qPrintable(log.problem()));
        QVERIFY2(log.notice().contains(told), qPrintable(log.notice()));
        // path() tells where presses really go, which is not the path the log was given.
        QCOMPARE(log.path(), dir.filePath(QStringLiteral("rolls-2.sqlite")));
    }
    // Byte for byte, with no journal or shared memory beside it; the presses are in the file
    // beside it, and the second run found them there.
    QCOMPARE(digestOf(path), before);
    // The pattern does not match rolls-2.sqlite, so the list shows just what stands beside the
    // foreign file under its own name.
    QCOMPARE(filesIn(dir, QStringLiteral("rolls.sqlite*")),
             QStringList{QStringLiteral("rolls.sqlite")});
    QCOMPARE(countsIn(dir.filePath(QStringLiteral("rolls-2.sqlite"))), (QList<int>{0, 1}));
}

void RollLogTest::refusesASymbolicLink_data() {
    QTest::addColumn<bool>("toADatabase");
    QTest::newRow("to an empty file") << false;
    QTest::newRow("to another database") << true;
}

void RollLogTest::refusesASymbolicLink() {
    QFETCH(bool, toADatabase);
#ifdef Q_OS_WIN
    QSKIP("A link that QFile makes on Windows is a shortcut, a file of its own");
#endif
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere/other.db"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (toADatabase) {
        makeDatabase(target, {QStringLiteral("CREATE TABLE t (x)")});
    } else {
        QFile empty(target);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    // The target is fingerprinted before the link is made, so that any write through the link
    // would show.
    const QByteArray before = digestOf(target);
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    QVERIFY(QFile::link(target, path));
    Log log(path);
    const dice::Results dice{4};
    // The press is refused outright. Unlike a foreign file, a link does not send the log to a
    // second name.
    QVERIFY(!log.record(basicPress(1, dice)));
    QVERIFY2(log.problem().contains(QStringLiteral("symbolic link")), qPrintable(log.problem()));
    QCOMPARE(digestOf(target), before);
    // One file in the target's folder means that no journal was made beside it either.
    QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files).size(), 1);
}

void RollLogTest::theReaderNeverFollowsALink_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("the file") << QString();
    QTest::newRow("its journal") << QStringLiteral("-wal");
}

// A log elsewhere, reached through a link at the log's path or its journal's, is not read:
// the link could lead to any file of the player's.
void RollLogTest::theReaderNeverFollowsALink() {
    QFETCH(QString, link);
#ifdef Q_OS_WIN
    QSKIP("A link that QFile makes on Windows is a shortcut, a file of its own");
#endif
    // An empty suffix puts the link at the log's own path, "-wal" puts it where SQLite would look
    // for the journal.
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere/rolls.sqlite"));
    QDir().mkpath(QFileInfo(elsewhere).absolutePath());
    const dice::Results dice{4, 2};
    {
        Log log(elsewhere);
        QVERIFY(log.record(basicPress(1, dice)));
        QVERIFY(log.record(basicPress(2, dice)));
    }
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    QString target = elsewhere;
    // For the journal's case a real log has to stand at the path. It is closed again first, which
    // takes its own journal away and leaves the name free for the link.
    if (!link.isEmpty()) {
        {
            Log log(path);
            QVERIFY(log.record(basicPress(3, dice)));
        }
        target = dir.filePath(QStringLiteral("elsewhere/journal"));
        QFile journal(target);
        QVERIFY(journal.open(QIODevice::WriteOnly));
    }
    const QByteArray before = digestOf(target);
    QVERIFY(QFile::link(target, path + link));
    // Each way of reading has to refuse by itself, since each may be the first to open the file.
    LogReader reader(path);
    QVERIFY(reader.bounds().empty());
    QVERIFY(reader.page(10, 10).empty());
    QVERIFY(reader.batch(0, 10).empty());
    QVERIFY(reader.dice(1).empty());
    // Through the log, as the Roll Log window reads it, at once.
    RollLog log(path);
    // The answer comes as a signal once the file has been looked at, so the spy is set before the
    // question is asked.
    QSignalSpy bounds(&log, &RollLog::boundsRead);
    log.readBounds();
    QVERIFY(bounds.wait(5000));
    QCOMPARE(bounds.takeFirst().at(1).toLongLong(), 0);
    QCOMPARE(digestOf(target), before);
    QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files).size(),
             link.isEmpty() ? 1 : 2);
}

void RollLogTest::saysWhatCannotBeWritten() {
    QTemporaryDir dir;
    // A plain file where the folder should be: no one, not even root, can make the folder.
    QFile blocker(dir.filePath(QStringLiteral("data")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const dice::Results dice{4};
    {
        Log log(dir.filePath(QStringLiteral("data/kestrovane/rolls.sqlite")));
        // The folder "data" cannot be made where a file of that name stands. The press fails, and
        // the message has to name the folder and not the database.
        QVERIFY(!log.record(basicPress(1, dice)));
        QVERIFY2(log.problem().startsWith(QStringLiteral("Presses are not being kept: the folder")),
                 qPrintable(log.problem()));
        QVERIFY(log.problem().contains(QStringLiteral("cannot be made")));
    }
    // A read-only file is told as one, not as a folder that cannot be written.
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    {
        Log log(path);
        QVERIFY(log.record(basicPress(1, dice)));
    }
    // The owner keeps the right to read, so the press already there can still be counted at the
    // end while a new one is refused.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    Log log(path);
    QVERIFY(!log.record(basicPress(2, dice)));
    QVERIFY2(log.problem().contains(QStringLiteral("is read-only")), qPrintable(log.problem()));
    QCOMPARE(countsIn(path), QList<int>{1});
}

void RollLogTest::aFullDiskNeverStopsARoll() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    Log log(path);
    const dice::Results small{4};
    QVERIFY(log.record(basicPress(1, small)));
#ifndef Q_OS_UNIX
    QSKIP("A file size limit stands in for a full disk only on Unix");
#else
    // No file may grow by a press of 32767 dice: the disk is as good as full.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Going past the limit raises SIGXFSZ, which would end the process. Ignored, the write fails
    // with an error instead, as it does on a full disk.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // The limit holds for each file by itself. The two sizes together leave neither file the room
    // for 32767 more dice.
    full.rlim_cur = static_cast<rlim_t>(QFileInfo(path).size() + QFileInfo(path + "-wal").size());
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    const dice::Results large(32767, 3);
    // The answer is put away and the limit lifted before anything is checked: a failed check
    // leaves the function, and the limit would stay on for the tests that follow.
    const bool kept = static_cast<bool>(log.record(basicPress(2, large)));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!kept);
    QVERIFY2(log.problem().startsWith(QStringLiteral("Presses are not being kept: the disk")),
             qPrintable(log.problem()));
    // The message for the player comes first, the technical reason on a line of its own.
    QVERIFY(log.problem().contains(QStringLiteral("\nDetails: ")));
    // Room again: the next press is kept and the problem goes.
    QVERIFY(log.record(basicPress(3, large)));
    QVERIFY(log.problem().isEmpty());
    // Press 2 is gone for good. It was answered as not kept, so it must not turn up once there is
    // room.
    QCOMPARE(countsIn(path), (QList<int>{1, 3}));
#endif
}

void RollLogTest::twoProgramsAppendWithoutLosingAPress() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    constexpr int Each = 300;
    QProcess one;
    QProcess two;
    // Both are started before either is waited for, so that they write at the same time and have
    // to take turns at the lock.
    for (QProcess* writer : {&one, &two}) {
        writer->start(QStringLiteral(ROLLLOG_WRITER), {path, QString::number(Each)});
    }
    for (QProcess* writer : {&one, &two}) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
    }
    // Each writer's presses carry a window of its own, and the set drops repeated counts. 300
    // different counts for each window mean that none was lost.
    std::map<QString, std::set<int>> counts;
    LogReader reader(path);
    for (const auto& press : reader.batch(0, 10 * Each)) {
        counts[press.press.window].insert(
            press.press.entries.value(QStringLiteral("dice")).toInt());
    }
    QCOMPARE(counts.size(), 2u);
    for (const auto& [writer, kept] : counts) {
        QCOMPARE(kept.size(), std::size_t{Each});
    }
}

void RollLogTest::aPressWaitsInOrderForAnotherProgramsLock() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    // A plain RollLog with its own short wait, as the program uses it, because the test measures
    // how long a roll is held up.
    RollLog log(path);
    const dice::Results dice{4};
    QVERIFY(log.flush());
    // The first press may take longer than that wait while the file is made. Then flush() sees it
    // through, and the log is at rest before the lock is taken.
    QVERIFY(log.record(basicPress(0, dice)) || log.flush());
    QProcess holder;
    holder.start(QStringLiteral(ROLLLOG_WRITER),
                 {path, QStringLiteral("hold"), QStringLiteral("1500")});
    // The helper prints something once it has the lock, so reading its output is the sign to
    // begin.
    QVERIFY(holder.waitForReadyRead(10000));
    QElapsedTimer longest;
    qint64 stall = 0;
    for (int i = 1; i <= 5; ++i) {
        longest.start();
        QCOMPARE(log.record(basicPress(i, dice)).kept, RollLog::Kept::Waiting);
        // The longest of the five calls counts, since one slow roll would already be felt.
        stall = std::max(stall, longest.elapsed());
    }
    QVERIFY2(stall < 50, qPrintable(QString::number(stall)));
    QCOMPARE(log.waiting(), 5);
    // That another program holds the file is found out on the writer's side after a while, hence
    // the repeated look.
    QTRY_VERIFY(log.othersHoldIt());
    QVERIFY(holder.waitForFinished(10000));
    // The lock is free by now; flush() returns when the queue has been worked off, and waiting()
    // drops to 0.
    QVERIFY(log.flush());
    QCOMPARE(log.waiting(), 0);
    QVERIFY(!log.othersHoldIt());
    QCOMPARE(countsIn(path), (QList<int>{0, 1, 2, 3, 4, 5}));
}

// Threads that press and mark at once, some waiting for each job in turn, some for many
// queued at once: each is told of its own job, jobs run in the order of their numbers.
void RollLogTest::everyWaiterIsToldWhatBecameOfItsJob() {
    QTemporaryDir dir;
    // The writer is used directly, without a RollLog around it, so that job numbers and outcomes
    // can be compared. The callbacks do nothing, as nobody listens here.
    LogWriter writer(dir.filePath(QStringLiteral("rolls.sqlite")), RollLog::DefaultSizeLimit,
                     {[](const LoggedPress&) {}, [] {}, [](qint64) {}, [](bool, int) {}});
    // The posts marked are of presses kept before.
    const dice::Results dice{4};
    PressRow row;
    row.dice = diceblob::encode({{QString(), dice}});
    row.postTo = {QStringLiteral("a")};
    // enqueue() gives the job's number, and waitFor() takes it and returns what became of that
    // job, with the id of the press.
    const auto first = writer.waitFor(writer.enqueue(row), std::chrono::seconds(30));
    QVERIFY2(first.first == LogWriter::Written::Kept, qPrintable(writer.state().problem));
    constexpr int Threads = 16;
    constexpr int Each = 100;
    struct Job {
        quint64 number = 0;
        bool press = false;
        std::pair<LogWriter::Written, qint64> outcome;
    };
    // One vector for each thread, made before the threads start. No thread touches another's, so
    // they need no lock, and they are read after all have been joined.
    std::vector<std::vector<Job>> done(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            // Even threads press and odd ones mark. With the remainder by 4 below, threads 0 and 1
            // go one by one and 2 and 3 queue first, so both kinds are tried both ways, four
            // threads each.
            const bool presses = t % 2 == 0;
            // Half wait for each job before the next, half queue all of theirs first.
            const bool oneByOne = t % 4 < 2;
            std::vector<Job>& jobs = done[std::size_t(t)];
            const auto wait = [&writer](Job& job) {
                job.outcome = writer.waitFor(job.number, std::chrono::seconds(60));
            };
            for (int i = 0; i < Each; ++i) {
                jobs.push_back(
                    {presses ? writer.enqueue(row) : writer.markPosted(i + 1, "a"), presses, {}});
                if (oneByOne) {
                    wait(jobs.back());
                }
            }
            // The jobs queued at once are asked about in turn, when many of them are already done.
            // An answer therefore has to be kept until it is fetched.
            for (Job& job : jobs) {
                if (!oneByOne) {
                    wait(job);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The map sorts by job number. If jobs ran in that order, the ids that SQLite gave them rise
    // with it.
    std::map<quint64, qint64> idOf;
    for (const auto& jobs : done) {
        for (const Job& job : jobs) {
            QCOMPARE(job.outcome.first, LogWriter::Written::Kept);
            if (job.press) {
                idOf[job.number] = job.outcome.second;
            }
        }
    }
    // Eight of the sixteen threads press 100 times, so 800 different numbers. Fewer would mean
    // that two jobs shared one.
    QCOMPARE(idOf.size(), std::size_t(Threads / 2 * Each));
    qint64 last = 0;
    for (const auto& [number, id] : idOf) {
        // The ids need not follow each other without a gap for this check; they must rise from one
        // job to the next.
        QVERIFY2(id > last, qPrintable(QStringLiteral("job %1 was press %2, after press %3")
                                           .arg(number)
                                           .arg(id)
                                           .arg(last)));
        last = id;
    }
}

void RollLogTest::aTrimKeepsTheNewestAndTellsOfPostsItDrops_data() {
    QTest::addColumn<bool>("posting");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<QString>("told");
    QTest::newRow("not posted") << false << false << QString();
    QTest::newRow("posts delivered") << true << true << QString();
    // Three presses are recorded. The first and the second are dropped with their posts still
    // waiting, the third stays, so the message speaks of 2.
    QTest::newRow("posts waiting")
        << true << false
        << QStringLiteral("2 presses not yet posted to the table were dropped to keep the roll "
                          "log within its size limit.");
}

// A log smaller than one press: each press is kept, told as kept and read back, and only the
// one before it goes, with its waiting posts said.
void RollLogTest::aTrimKeepsTheNewestAndTellsOfPostsItDrops() {
    QFETCH(bool, posting);
    QFETCH(bool, delivered);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    // With a limit of one byte no press fits, and the rule that the newest stays is all that keeps
    // one in the log.
    Log log(path, 1);
    if (posting) {
        log.setPostingTo({QStringLiteral("a")});
    }
    const dice::Results dice(1000, 6);
    for (int i = 1; i <= 3; ++i) {
        const auto kept = log.record(basicPress(i, dice));
        QVERIFY(kept);
        // Its trim comes after its answer.
        QVERIFY(log.flush());
        const auto presses = LogReader(path).batch(0, 10);
        QCOMPARE(presses.size(), std::size_t{1});
        // The press left is the one just answered as kept: an id that was handed out must not be
        // trimmed at once.
        QCOMPARE(presses.front().press.id, kept.id);
        if (delivered) {
            // Marked before the next press pushes it out, it is dropped without a word, since
            // nothing was left to post.
            QVERIFY(log.markPosted(kept.id, QStringLiteral("a")));
        }
    }
    // The notice is looked at after all three, so it has to add up what was dropped and not tell
    // of the last press alone.
    QCOMPARE(log.notice(), told);
}

void RollLogTest::eachWriteReachesTheDiskAsMeant_data() {
    // The last two columns bound the flushes for one write and are multiplied by the number of
    // writes later on.
    QTest::addColumn<bool>("marks");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("fewest");
    QTest::addColumn<int>("most");
    // A press is forced to the disk before it is shown: one flush of the journal.
    QTest::newRow("a press") << false << RollLog::DefaultSizeLimit << 1 << 1;
    // Its trim waits for the next press's flush.
    QTest::newRow("a press past the limit") << false << qint64{1} << 1 << 1;
    // A mark would hold the next press with a flush of its own: it waits for that press's.
    QTest::newRow("a post marked") << true << RollLog::DefaultSizeLimit << 0 << 0;
}

void RollLogTest::eachWriteReachesTheDiskAsMeant() {
#ifndef KESTROVANE_SYNCS_COUNTED
    QSKIP("Flushes to the disk are counted on Linux");
#else
    QFETCH(bool, marks);
    QFETCH(qint64, limit);
    QFETCH(int, fewest);
    QFETCH(int, most);
    // Without working counters each count would be 0, and the case that expects none would pass
    // for the wrong reason.
    QVERIFY(syncs::counted());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    Log log(path, limit);
    log.setPostingTo({QStringLiteral("a")});
    const dice::Results dice{4};
    constexpr int Writes = 6;
    std::vector<qint64> ids;
    // Six presses first: they make the file, whose own flushes should not be counted, and their
    // ids serve the marks later.
    for (int i = 0; i < Writes; ++i) {
        ids.push_back(log.record(basicPress(i, dice)).id);
        QVERIFY(ids.back() > 0);
    }
    // The database and its journal are counted together, so that a flush cannot hide by going to
    // the other file.
    const auto flushes = [&path] {
        return syncs::of(path) + syncs::of(path + QStringLiteral("-wal"));
    };
    const int before = flushes();
    for (int i = 0; i < Writes; ++i) {
        QVERIFY(marks ? log.markPosted(ids[std::size_t(i)], QStringLiteral("a"))
                      : bool(log.record(basicPress(i, dice))));
    }
    // Marks are not forced to the disk, so the queue is emptied before the second count, or a
    // flush still to come would be missed.
    QVERIFY(log.flush());
    const int made = flushes() - before;
    // For presses both bounds are 6, which makes this exact: one flush for each of the six and not
    // one for several.
    QVERIFY2(made >= fewest * Writes && made <= most * Writes,
             qPrintable(QStringLiteral("%1 flushes for %2 writes").arg(made).arg(Writes)));
#endif
}

void RollLogTest::dropsTheOldestPressesPastItsLimit() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    constexpr qint64 Limit = 1024 * 1024;
    {
        Log log(path, Limit);
        QSignalSpy trimmed(&log, &RollLog::trimmed);
        const dice::Results dice(32767, 5);
        // Each press takes about 32 KiB at one byte a die, so sixty come to 1.9 MiB, nearly twice
        // the limit, and the oldest must go.
        for (int i = 0; i < 60; ++i) {
            QVERIFY(log.record(basicPress(i, dice)));
        }
        // The signal comes from the writer's work and is delivered by the event loop, which this
        // check keeps running.
        QTRY_VERIFY(!trimmed.isEmpty());
    } // closing it copies its journal into the file
    const QList<int> kept = countsIn(path);
    // The newest, without a gap, and as many as the limit holds (pages are 64 KiB).
    QVERIFY2(kept.size() >= 8 && kept.size() < 40, qPrintable(QString::number(kept.size())));
    // If 20 are left, they must be 40 to 59: the last 20 numbers in their order.
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QCOMPARE(kept[i], 60 - kept.size() + i);
    }
    // Freed pages are used again: the file stays within its limit and one press.
    QVERIFY(QFileInfo(path).size() <= Limit + 4 * 64 * 1024);
}

void RollLogTest::theJournalStaysWithinItsBound() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    Log log(path);
    // The largest press there is: eight lists of 32767 dice.
    const dice::Results dice(32767, 70000);
    PressRecord press = basicPress(1, dice);
    press.dice.assign(8, DiceGroup{QString(), dice});
    qint64 largest = 0;
    for (int i = 0; i < 60; ++i) {
        QVERIFY(log.record(press));
        // The journal is measured after the queue is empty, so that the writer has had its chance
        // to cut it back.
        QVERIFY(log.flush());
        largest = std::max(largest, QFileInfo(path + QStringLiteral("-wal")).size());
    }
    qInfo("Largest journal under 60 of the largest presses: %lld bytes", largest);
    // The bound, and one press past it before it is cut back.
    QVERIFY2(largest <= LogWriter::JournalBound + 2 * 1024 * 1024,
             qPrintable(QString::number(largest)));
    // Shows that the presses did reach the file. A small journal would prove little if the data
    // had gone nowhere.
    QVERIFY(QFileInfo(path).size() > 30 * 1024 * 1024);
    QSignalSpy cleared(&log, &RollLog::cleared);
    log.clear();
    QVERIFY(cleared.wait());
    // The first argument says whether the clear was done.
    QVERIFY(cleared.takeFirst().at(0).toBool());
    // The space goes back.
    QVERIFY2(QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size() < 1024 * 1024,
             qPrintable(QString::number(QFileInfo(path).size())));
}

void RollLogTest::withTheLogOffNothingIsMade() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data/rolls.sqlite"));
    RollLog log(path);
    // Reading and clearing must still answer when keeping is off, or a window waiting for the
    // signal would wait for good.
    log.setKeeping(false);
    const dice::Results dice{4};
    QCOMPARE(log.record(basicPress(1, dice)).kept, RollLog::Kept::No);
    QSignalSpy bounds(&log, &RollLog::boundsRead);
    log.readBounds();
    QVERIFY(bounds.wait());
    QCOMPARE(bounds.takeFirst().at(1).toLongLong(), 0);
    QSignalSpy cleared(&log, &RollLog::cleared);
    log.clear();
    QVERIFY(cleared.wait());
    QVERIFY(log.flush());
    // The folder is looked for and not just the file, since making it would already be a trace.
    QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
}

void RollLogTest::migratesAnOldLogKeepingEveryRow() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const dice::Results basic{6, 2, 9, 1};
    const dice::Results one{5, 3};
    const dice::Results two{1, 4, 2};
    const dice::Results d6{3, 4};
    const dice::Results d20{17};
    // Writes the lists as an SQL literal, X'...' in hex, so that they can stand in the text of an
    // INSERT.
    const auto blob = [](std::vector<DiceGroup> groups) {
        return QStringLiteral("X'%1'").arg(QString::fromLatin1(diceblob::encode(groups).toHex()));
    };
    // The re-roll and the dice, %5 and %7, are put in without quotes, as they are NULL, a number
    // or a blob literal. The other places are quoted text.
    const QString insert = QStringLiteral(
        "INSERT INTO press (at, window, test, entries, result, all_ones, reroll_of, labels, dice)"
        " VALUES ('2026-11-30T20:15:00.000Z', '%1', '%2', '%3', '%4', 0, %5, '%6', %7)");
    // The page size has to come first, as it is fixed once the file has contents. The rows then go
    // through three languages and end with a window the program does not know.
    makeDatabase(
        path,
        {QStringLiteral("PRAGMA page_size=65536"), QStringLiteral("PRAGMA journal_mode=WAL"),
         QStringLiteral(
             "CREATE TABLE press ( id INTEGER PRIMARY KEY AUTOINCREMENT, at TEXT NOT NULL,"
             " window TEXT NOT NULL, test TEXT NOT NULL, entries TEXT NOT NULL,"
             " result TEXT NOT NULL, all_ones INTEGER NOT NULL, reroll_of INTEGER,"
             " labels TEXT NOT NULL, dice BLOB NOT NULL)"),
         QStringLiteral("PRAGMA user_version=1"),
         insert.arg(QStringLiteral("Basic Shadowrun Rolls"), QString(),
                    QStringLiteral("Dice 4, target 5"), QStringLiteral("2 successes"),
                    QStringLiteral("NULL"), QString(), blob({{QString(), basic}})),
         insert.arg(QStringLiteral("Einfache Shadowrun-Würfe"), QString(),
                    QStringLiteral("Würfel 4, Mindestwurf 2"),
                    QStringLiteral("Nachwurf: 2 Erfolge"), QStringLiteral("1"), QString(),
                    blob({{QString(), basic}})),
         insert.arg(QStringLiteral("Jets spéciaux Shadowrun"), QStringLiteral("Duel de succès"),
                    QStringLiteral("Attribut 1 : 2, attribut 2 : 3, seuil 1 : 4, seuil 2 : 2"),
                    QStringLiteral("…"), QStringLiteral("NULL"),
                    QStringLiteral("Perso. 1\nPerso. 2"),
                    blob({{QStringLiteral("Perso. 1"), one}, {QStringLiteral("Perso. 2"), two}})),
         insert.arg(QStringLiteral("Normal Dice Rolls"), QString(),
                    QStringLiteral("d6: 2, d20: 1, maximums rolled again"),
                    QStringLiteral("Overall total 24, highest 17"), QStringLiteral("NULL"),
                    QStringLiteral("d6\nd20"),
                    blob({{QStringLiteral("d6"), d6}, {QStringLiteral("d20"), d20}})),
         insert.arg(QStringLiteral("Some Window"), QString(), QStringLiteral("what was typed"),
                    QStringLiteral("what it said"), QStringLiteral("NULL"), QString(),
                    blob({{QString(), basic}}))});
    {
        Log log(path);
        // Opening the file moves it to the new layout before the press is recorded, so one call
        // tests that a migrated log also takes new presses.
        QVERIFY2(log.record(basicPress(9, basic)), qPrintable(log.problem()));
    }
    QCOMPARE(pragmaOf(path, QStringLiteral("user_version")), LogFile::SchemaVersion);
    LogReader reader(path);
    const auto rows = reader.batch(0, 10);
    QCOMPARE(rows.size(), 6u);
    // Compares facts as JSON objects, so the order of the keys does not matter.
    const auto facts = [](const QString& json) {
        return QJsonDocument::fromJson(json.toUtf8()).object();
    };
    // The window's title was stored in words, and is now a key that does not depend on the
    // language.
    QCOMPARE(rows[0].press.window, QStringLiteral("basic"));
    QCOMPARE(rows[0].press.entries, pressfacts::basicEntries(4, 5));
    // Read back from the dice, not from the words.
    QCOMPARE(rows[0].press.outcome, facts(QStringLiteral("{\"successes\":2}")));
    QCOMPARE(rows[1].press.window, QStringLiteral("basic"));
    // The words said two successes, but 6, 2 and 9 reach the target of 2, which makes three. The
    // dice win.
    QCOMPARE(rows[1].press.outcome, facts(QStringLiteral("{\"successes\":3}")));
    QCOMPARE(rows[1].press.rerollOf, std::optional<qint64>(1));
    QCOMPARE(rows[2].press.test, QStringLiteral("contest"));
    QCOMPARE(
        rows[2].press.entries,
        facts(QStringLiteral("{\"attribute1\":2,\"attribute2\":3,\"target1\":4,\"target2\":2}")));
    // Against 4, {5, 3} has one success; against 2, {1, 4, 2} has two. The second side wins by 1.
    QCOMPARE(rows[2].press.outcome,
             facts(QStringLiteral("{\"winner\":2,\"successes\":2,\"difference\":1}")));
    // The label came from the French window and is turned into the key the program uses.
    QCOMPARE(rows[2].dice[1].label, QStringLiteral("character2"));
    QCOMPARE(rows[2].dice[1].dice, two);
    QCOMPARE(rows[3].press.entries,
             facts(QStringLiteral("{\"d6\":2,\"d20\":1,\"rerollMaximum\":true}")));
    // 3 and 4 and 17 make 24, worked out from both lists.
    QCOMPARE(rows[3].press.outcome.value(QStringLiteral("total")).toInt(), 24);
    QCOMPARE(rows[3].press.outcome.value(QStringLiteral("d20.highest")).toInt(), 17);
    // What cannot be read back is kept as it was shown.
    QCOMPARE(rows[4].press.window, QStringLiteral("Some Window"));
    QCOMPARE(rows[4].press.shownEntries, QStringLiteral("what was typed"));
    QCOMPARE(rows[4].press.shownResult, QStringLiteral("what it said"));
    QCOMPARE(rows[4].dice[0].dice, basic);
    // The new press goes on from the five old ones: their ids were kept.
    QCOMPARE(rows[5].press.id, 6);
}

void RollLogTest::exportsFactsAndWords() {
    QTemporaryDir dir;
    Log log(dir.filePath(QStringLiteral("rolls.sqlite")));
    const dice::Results first{1};
    const dice::Results second{7, 3};
    PressRecord ones = basicPress(1, first, 0);
    // The flag has a column of its own in the CSV and adds "(every one a 1)" to the words.
    ones.everyOneAOne = true;
    const auto id = log.record(ones);
    QVERIFY(id);
    PressRecord normal;
    normal.window = QLatin1StringView(presskeys::Normal);
    dice::NormalEntries entries{};
    // The third place stands for the six-sided die, as the exported "d6" shows. The tally below
    // uses the same place: the highest is 7 and 7 + 3 makes 10.
    entries[2] = 2;
    normal.entries = pressfacts::normalEntries(entries, false);
    dice::NormalTally tally;
    tally.kinds[2] = dice::KindTally{7, 10};
    tally.highest = 7;
    tally.total = 10;
    normal.outcome = pressfacts::normalOutcome(tally);
    normal.dice = {{QStringLiteral("d6"), second}};
    QVERIFY(log.record(normal));

    const QString csv = dir.filePath(QStringLiteral("log.csv"));
    QVERIFY(ExportJob(log.path(), csv, LogExport::Format::Csv, {}).runHere());
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    // Split at the line feed, so each line still ends with its carriage return, which the checks
    // below look for.
    const QList<QByteArray> lines = csvFile.readAll().split('\n');
    QCOMPARE(lines.size(), 4); // header, two presses, and the end of the last line
    QVERIFY(lines[0].startsWith("id,time_utc,window,test,entries,outcome,every_one_a_1"));
    // The facts in any language, then the words as shown, with their plurals.
    QVERIFY2(lines[1].contains("Z,basic,,\"{\"\"dice\"\":1,\"\"target\"\":4}\","
                               "\"{\"\"successes\"\":0}\",1,,1,"),
             lines[1].constData());
    QVERIFY2(lines[1].endsWith(",Basic Shadowrun Rolls,\"1 die, target 4\","
                               "0 successes (every one a 1)\r"),
             lines[1].constData());
    QVERIFY2(lines[2].contains(",normal,,\"{\"\"d6\"\":2,\"\"rerollMaximum\"\":false}\","),
             lines[2].constData());
    // No every-one-a-1 flag, no press re-rolled, then the dice with their label.
    QVERIFY(lines[2].contains(",0,,d6: 7 3,"));
    QVERIFY(lines[2].endsWith(",Normal Dice Rolls,d6: 2,\"Overall total 10, highest 7\"\r"));

    const QString text = dir.filePath(QStringLiteral("log.txt"));
    // Picks the first press by its id, and the file must hold nothing of the second.
    QVERIFY(ExportJob(log.path(), text, LogExport::Format::Text, {id.id}).runHere());
    QFile textFile(text);
    QVERIFY(textFile.open(QIODevice::ReadOnly));
    const QByteArray written = textFile.readAll();
    QVERIFY2(
        written.contains("| Basic Shadowrun Rolls | 1 die, target 4 | 0 successes (every one a 1)\n"
                         "  Dice: 1\n"),
        written.constData());
    QVERIFY(!written.contains("Normal"));
}

void RollLogTest::exportedCellsNeverRunAsFormulas_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell");
    const auto row = [](const char* name, const QString& cell) {
        // The name of the row is also the text put into the log, so what was stored and what is
        // expected stand side by side.
        QTest::newRow(name) << QString::fromUtf8(name) << cell;
    };
    row("=HYPERLINK(\"http://x.test\",\"a, b\")",
        QStringLiteral("'=HYPERLINK(\"http://x.test\",\"a, b\")"));
    row("+1+1", QStringLiteral("'+1+1"));
    row("@SUM(A1)", QStringLiteral("'@SUM(A1)"));
    row("\t=1", QStringLiteral("'\t=1"));
    row("\r=1", QStringLiteral("'\r=1"));
    // A minus sign needs a closer look than the others: "-2+3" and "-A1" would be worked out by a
    // spreadsheet and get an apostrophe, while the plain numbers -2 and -2.5 further down stay as
    // they are.
    row("-2+3", QStringLiteral("'-2+3"));
    row("-A1", QStringLiteral("'-A1"));
    row("-2", QStringLiteral("-2"));
    row("-2.5", QStringLiteral("-2.5"));
    // An equals sign inside the text does no harm; the first character decides.
    row("Sneak = 4", QStringLiteral("Sneak = 4"));
}

void RollLogTest::exportedCellsNeverRunAsFormulas() {
    QFETCH(QString, name);
    QFETCH(QString, cell);
    QTemporaryDir dir;
    Log log(dir.filePath(QStringLiteral("rolls.sqlite")));
    const dice::Results dice{5};
    PressRecord press = basicPress(1, dice);
    // The same text goes into two columns, so that both are seen to be guarded.
    press.window = name;
    press.test = name;
    QVERIFY(log.record(press));
    const QString csv = dir.filePath(QStringLiteral("log.csv"));
    QVERIFY(ExportJob(log.path(), csv, LogExport::Format::Csv, {}).runHere());
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = csvRows(QString::fromUtf8(file.readAll()));
    QCOMPARE(rows.size(), 2);
    // A comma or quote that was not quoted rightly would change the number of cells, so the count
    // is checked before cells are looked up.
    QCOMPARE(rows[1].size(), rows[0].size());
    // The column is found by its heading and not by its place, so that a new column does not break
    // the test.
    QCOMPARE(rows[1][rows[0].indexOf(QStringLiteral("window"))], cell);
    QCOMPARE(rows[1][rows[0].indexOf(QStringLiteral("test"))], cell);
    QCOMPARE(rows[1][0], QStringLiteral("1")); // the program's own numbers stay numbers
}

namespace {

// The labels column of each row, as the file holds it.
QStringList labelsColumnIn(const QString& path) {
    // Read by SQL, because LogReader would already have split the text into labels, and the tests
    // want to see the line breaks themselves.
    QStringList labels;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("labels"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT labels FROM press ORDER BY id"), db);
            while (q.next()) {
                labels << q.value(0).toString();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("labels"));
    return labels;
}

// Like basicPress, but for a window and test of choice, with the number of dice taken from the
// list.
PressRecord pressIn(const char* window, const char* test, std::span<const dice::DieResult> dice,
                    bool reroll = false) {
    PressRecord press = basicPress(int(dice.size()), dice);
    press.window = QLatin1StringView(window);
    press.test = QLatin1StringView(test);
    press.reroll = reroll;
    return press;
}

} // namespace

void RollLogTest::aReRollNamesThePressOfItsOwnWindow() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    Log log(path);
    const dice::Results dice{2, 5};
    using namespace presskeys;
    const auto basic = log.record(pressIn(Basic, "", dice));
    QVERIFY(log.record(pressIn(Normal, "", dice)));
    // Another window's press between a roll and its re-roll is not what was re-rolled.
    const auto first = log.record(pressIn(Basic, "", dice, true));
    const auto success = log.record(pressIn(Special, Success, dice));
    // The two presses in the character window differ in their test. The re-roll of the named test
    // further down must find this one, although an initiative roll comes after it.
    const auto named = log.record(pressIn(Character, NamedTest, dice));
    QVERIFY(log.record(pressIn(Character, Initiative, dice)));
    // Another window's press made with the log off leaves this one's press known.
    log.setKeeping(false);
    // Not kept, so it adds no row. It replaces what is known of the Normal window and must leave
    // Basic's press alone.
    QVERIFY(!log.record(pressIn(Normal, "", dice)));
    log.setKeeping(true);
    // The last press in this window is itself a re-roll, and that is the one re-rolled now: the
    // chain goes on from first, not from the original roll.
    const auto second = log.record(pressIn(Basic, "", dice, true));
    QVERIFY(log.record(pressIn(Special, Success, dice, true)));
    QVERIFY(log.record(pressIn(Character, NamedTest, dice, true)));
    // Its own press made with the log off is not in the log: a re-roll of it still says so.
    log.setKeeping(false);
    QVERIFY(!log.record(pressIn(Basic, "", dice)));
    log.setKeeping(true);
    // It still counts as a re-roll, but the press it belongs to has no id, so it names none and
    // does not fall back on an older one.
    QVERIFY(log.record(pressIn(Basic, "", dice, true)));
    QVERIFY(log.flush());
    struct Wanted {
        bool reroll;
        std::optional<qint64> rerollOf;
    };
    // One entry for each row in the order recorded. The two presses made with the log off have no
    // row and so no entry.
    const std::vector<Wanted> wanted{
        {false, {}}, {false, {}},      {true, basic.id},   {false, {}},      {false, {}},
        {false, {}}, {true, first.id}, {true, success.id}, {true, named.id}, {true, std::nullopt}};
    LogReader reader(path);
    auto rows = reader.batch(0, 20);
    QCOMPARE(rows.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        QVERIFY2(rows[i].press.reroll == wanted[i].reroll &&
                     rows[i].press.rerollOf == wanted[i].rerollOf,
                 qPrintable(QStringLiteral("row %1").arg(i)));
    }
    QCOMPARE(second.id, rows[6].press.id);

    // After Clear Log, a re-roll's press is gone from the log.
    QSignalSpy cleared(&log, &RollLog::cleared);
    log.clear();
    QTRY_COMPARE(cleared.count(), 1);
    // The success test's presses were known before the clear. Their ids must be forgotten with
    // them, or the new row would point at a press that no longer exists.
    QVERIFY(log.record(pressIn(Special, Success, dice, true)));
    rows = reader.batch(0, 20);
    QCOMPARE(rows.size(), 1u);
    QVERIFY(rows[0].press.reroll);
    QCOMPARE(rows[0].press.rerollOf, std::nullopt);
}

void RollLogTest::aReRollSaysWhichDiceItRolledAgain_data() {
    QTest::addColumn<dice::Results>("dice");
    QTest::addColumn<int>("target");
    QTest::addColumn<std::vector<std::size_t>>("again");
    QTest::addColumn<int>("maskBytes");
    // The mask has one bit for each die and is as long as the last die below the target needs:
    // none gives 0 bytes, the ninth die needs a second byte, and 32767 dice need 4096.
    QTest::newRow("none below") << dice::Results{5, 6} << 5 << std::vector<std::size_t>{} << 0;
    QTest::newRow("first and ninth")
        << dice::Results{1, 6, 6, 6, 6, 6, 6, 6, 4} << 5 << std::vector<std::size_t>{0, 8} << 2;
    // 4 and 3 are below 5 and are rolled again. A die equal to the target has succeeded and stays.
    QTest::newRow("at the target is kept")
        << dice::Results{4, 5, 3} << 5 << std::vector<std::size_t>{0, 2} << 1;
    std::vector<std::size_t> all(32767);
    std::iota(all.begin(), all.end(), std::size_t{0});
    QTest::newRow("the largest list, all below") << dice::Results(32767, 1) << 2 << all << 4096;
}

void RollLogTest::aReRollSaysWhichDiceItRolledAgain() {
    QFETCH(dice::Results, dice);
    QFETCH(int, target);
    QFETCH(std::vector<std::size_t>, again);
    QFETCH(int, maskBytes);
    // Made from the dice as they lay before the re-roll, by comparing each with the target.
    const QByteArray mask = pressfacts::rolledAgainMask(dice, static_cast<dice::Number>(target));
    QCOMPARE(mask.size(), maskBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    Log log(path);
    PressRecord press = basicPress(int(dice.size()), dice);
    press.reroll = true;
    press.outcome = pressfacts::rerollOutcome(1, 0, mask);
    QVERIFY(log.record(press));
    const auto rows = LogReader(path).batch(0, 1);
    QCOMPARE(rows.size(), 1u);
    // Goes through the file and back, so the mask also has to survive being stored among the
    // facts.
    QCOMPARE(pressfacts::rolledAgainIn(rows[0].press.outcome, dice.size()), again);
    // A mask naming a die past the list's is no fact of it.
    if (!again.empty()) {
        // The last index named is used as the length of the list. With {0, 8} the list would have
        // the places 0 to 7, and die 8 lies outside, so the whole mask is refused.
        QCOMPARE(pressfacts::rolledAgainIn(rows[0].press.outcome, again.back()), std::nullopt);
    }
    // No mask at all is told apart from an empty one: this gives no answer, while "none below"
    // gives an empty list.
    QCOMPARE(pressfacts::rolledAgainIn(pressfacts::successOutcome(1), dice.size()), std::nullopt);
}

void RollLogTest::noListsAndOneUnnamedListAreKeptApart_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("stored");
    // No lists are stored as an empty text and one unnamed list as a single line break. Because a
    // break ends each label and does not stand between labels, the two can be told apart.
    QTest::newRow("no lists") << QStringList{} << QList<int>{} << QString("");
    QTest::newRow("one unnamed") << QStringList{""} << QList<int>{2} << QString("\n");
    QTest::newRow("one unnamed, empty") << QStringList{""} << QList<int>{0} << QString("\n");
    QTest::newRow("two unnamed") << QStringList{"", ""} << QList<int>{1, 0} << QString("\n\n");
    QTest::newRow("two named") << QStringList{"d6", "d20"} << QList<int>{2, 1}
                               << QString("d6\nd20\n");
}

void RollLogTest::noListsAndOneUnnamedListAreKeptApart() {
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, counts);
    QFETCH(QString, stored);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    Log log(path);
    // All lists are made before the press takes them up, and they outlive it, so what the press
    // holds stays valid while this vector does not grow.
    std::vector<dice::Results> lists;
    for (const int count : counts) {
        lists.emplace_back(std::size_t(count), 3);
    }
    PressRecord press = basicPress(1, {});
    press.window = QLatin1StringView(presskeys::Normal);
    // basicPress puts in one unnamed list, which has to go before the lists of this case are
    // added.
    press.dice.clear();
    for (int i = 0; i < labels.size(); ++i) {
        press.dice.push_back({labels[i], lists[std::size_t(i)]});
    }
    QVERIFY(log.record(press));
    QCOMPARE(labelsColumnIn(path), QStringList{stored});
    LogReader reader(path);
    const auto rows = reader.batch(0, 1);
    QCOMPARE(rows.size(), 1u);
    // Checks the number of lists first. The case without lists ends here, as the loop then has
    // nothing to compare.
    QCOMPARE(rows[0].dice.size(), std::size_t(labels.size()));
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(rows[0].dice[std::size_t(i)].label, labels[i]);
        QCOMPARE(rows[0].dice[std::size_t(i)].dice, lists[std::size_t(i)]);
    }
}

// A log the last version wrote (schema 3): its re-rolls say they are ones, a re-roll that named
// another window's press names none, and its labels tell no lists from one unnamed list.
void RollLogTest::aLogOfVersionThreeKnowsItsReRolls() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    // Window and outcome are put between quotes. The press re-rolled, the labels and the dice are
    // pieces of SQL, so a row can pass NULL, a blob or an expression with a line break in it.
    const auto row = [](const char* window, const char* outcome, const char* rerollOf,
                        const char* labels, const char* dice) {
        return QStringLiteral("INSERT INTO press (at, window, test, entries, outcome, all_ones,"
                              " reroll_of, labels, dice) VALUES ('2026-12-01T20:00:00.000Z',"
                              " '%1', '', '{}', '%2', 0, %3, %4, %5)")
            .arg(QLatin1StringView(window), QLatin1StringView(outcome), QLatin1StringView(rerollOf),
                 QLatin1StringView(labels), QLatin1StringView(dice));
    };
    // Width 1, a count of 1 in four bytes, and a die of 5.
    const char* const oneDie = "x'010100000005'";
    // The ids run from 1 in the order inserted. Press 3 names 2, which is the Normal press, and
    // loses it; press 4 names 3, of its own window, and keeps it; press 5 names none but its
    // outcome tells of successes before, which marks a re-roll.
    makeDatabase(
        path, {QStringLiteral("CREATE TABLE press (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " at TEXT NOT NULL, window TEXT NOT NULL, test TEXT NOT NULL,"
                              " entries TEXT NOT NULL, outcome TEXT NOT NULL,"
                              " all_ones INTEGER NOT NULL, reroll_of INTEGER,"
                              " labels TEXT NOT NULL, dice BLOB NOT NULL,"
                              " shown_entries TEXT, shown_result TEXT, post_txn TEXT, post_to TEXT,"
                              " posted_to TEXT)"),
               row("basic", "{}", "NULL", "''", oneDie), row("normal", "{}", "NULL", "''", "x''"),
               // Re-rolls of the Basic press: one across the Normal press, one of it directly.
               row("basic", "{\"successes\":1,\"successesBefore\":0}", "2", "''", oneDie),
               row("basic", "{\"successes\":1,\"successesBefore\":0}", "3", "''", oneDie),
               // Its press was not kept: known by its outcome.
               row("basic", "{\"successes\":1,\"successesBefore\":1}", "NULL", "''", oneDie),
               row("normal", "{}", "NULL", "'d6' || char(10) || 'd20'",
                   "x'0101000000050101000000' || x'05'"),
               QStringLiteral("PRAGMA application_id=%1").arg(LogFile::ApplicationId),
               QStringLiteral("PRAGMA user_version=3")});
    {
        Log log(path);
        // Opens the file without recording, so the six rows are changed by the migration alone and
        // no seventh is added.
        log.open();
        QVERIFY(log.flush());
        QVERIFY(log.problem().isEmpty());
    }
    QCOMPARE(pragmaOf(path, QStringLiteral("user_version")), LogFile::SchemaVersion);
    // An empty text became "\n" where there is a die and stayed empty where there is none. The two
    // named lists gained the break at the end.
    QCOMPARE(labelsColumnIn(path), (QStringList{"\n", "", "\n", "\n", "\n", "d6\nd20\n"}));
    const auto rows = LogReader(path).batch(0, 10);
    QCOMPARE(rows.size(), 6u);
    const QList<std::pair<bool, std::optional<qint64>>> wanted{
        {false, {}}, {false, {}}, {true, {}}, {true, 3}, {true, {}}, {false, {}}};
    for (int i = 0; i < wanted.size(); ++i) {
        QCOMPARE(
            (std::pair{rows[std::size_t(i)].press.reroll, rows[std::size_t(i)].press.rerollOf}),
            wanted[i]);
    }
    QCOMPARE(rows[0].dice.size(), 1u);
    QCOMPARE(rows[1].dice.size(), 0u);
    // Both dice lists of the last press are still matched to their labels after the text was
    // rewritten.
    QCOMPARE(rows[5].dice.size(), 2u);
    QCOMPARE(rows[5].dice[1].label, QStringLiteral("d20"));
}

void RollLogTest::aReRollPointsAtThePressItReRolls() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    Log log(path);
    const dice::Results dice{2, 5};
    // The id in this answer is what the re-roll has to name further down.
    const auto press = log.record(basicPress(1, dice));
    PressRecord again = basicPress(2, dice);
    again.reroll = true;
    QVERIFY(log.record(again));
    // A press made with the log off is forgotten: a re-roll of it points at none.
    log.setKeeping(false);
    // This press is newer than the re-roll before it, so the orphan must not be tied to that older
    // one.
    QVERIFY(!log.record(basicPress(3, dice)));
    log.setKeeping(true);
    PressRecord orphan = basicPress(4, dice);
    orphan.reroll = true;
    QVERIFY(log.record(orphan));
    LogReader reader(path);
    const auto rows = reader.batch(0, 10);
    QCOMPARE(rows.size(), 3u);
    QCOMPARE(rows[1].press.rerollOf, std::optional<qint64>(press.id));
    QCOMPARE(rows[2].press.rerollOf, std::nullopt);
}

// The statistics' batch reads each press's facts and dice as the full batch does, from after
// the press named.
void RollLogTest::factsBatchReadsWhatChanceDecided() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    Log log(path);
    const dice::Results dice{2, 5, 9};
    const dice::Results d8{3};
    PressRecord first = basicPress(3, dice);
    // A second, labelled list, so that the end of the test can see the facts batch reading more
    // than the first list.
    first.dice.push_back({QStringLiteral("d8"), d8});
    QVERIFY(log.record(first));
    PressRecord again = basicPress(3, dice);
    again.reroll = true;
    QVERIFY(log.record(again));
    QVERIFY(log.record(basicPress(5, d8)));
    QVERIFY(log.record(basicPress(5, d8)));
    QVERIFY(log.record(basicPress(5, d8)));
    {
        // Times of another shape, as an old log may hold them, are read as well.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("times"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // The ids run from 1 to 5, so this is press 4. One hour ahead of UTC, its time is
        // 22:59:59.500 in UTC, which both batches must arrive at.
        QVERIFY(q.exec(QStringLiteral("UPDATE press SET at = '2026-12-31T23:59:59.500+01:00' "
                                      "WHERE id = (SELECT max(id) - 1 FROM press)")));
        // Facts this program never writes are no facts, as in a full batch: a re-roll of a
        // press after it, a number beyond a double's whole numbers.
        QVERIFY(q.exec(QStringLiteral("UPDATE press SET reroll_of = 99 "
                                      "WHERE id = (SELECT max(id) - 2 FROM press)")));
        // Press 3 was given a re-roll of 99 above and press 5 gets a count of 1e300 here. Both
        // changes make facts that the reader refuses.
        QVERIFY(q.exec(QStringLiteral("UPDATE press SET entries = '{\"dice\": 1e300}' "
                                      "WHERE id = (SELECT max(id) FROM press)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("times"));
    LogReader reader(path);
    const auto full = reader.batch(0, 10);
    // Starts after the first press, so facts[i] is the press at full[i + 1], and four are left.
    const auto facts = reader.factsBatch(full[0].press.id, 10);
    QCOMPARE(facts.size(), 4u);
    QVERIFY(facts.back().dice.empty());
    // A refused press has neither facts nor dice here, but carries a text that says so, as it does
    // in a full batch.
    QVERIFY(facts.back().press.entries.isEmpty());
    QVERIFY(!facts.back().press.shownResult.isEmpty());
    QVERIFY(!facts[1].press.shownResult.isEmpty());
    QCOMPARE(facts[2].press.at, QDateTime(QDate(2026, 12, 31), QTime(22, 59, 59, 500), Qt::UTC));
    for (std::size_t i = 0; i < facts.size(); ++i) {
        const LoggedPress& want = full[i + 1].press;
        const LoggedPress& got = facts[i].press;
        QCOMPARE(got.id, want.id);
        QCOMPARE(got.at, want.at);
        QCOMPARE(got.window, want.window);
        QCOMPARE(got.test, want.test);
        QCOMPARE(got.entries, want.entries);
        QCOMPARE(got.reroll, want.reroll);
        QCOMPARE(got.rerollOf, want.rerollOf);
        QCOMPARE(got.shownResult, want.shownResult);
        QCOMPARE(facts[i].dice.size(), full[i + 1].dice.size());
        // A refused press has no list to look at, so the first list is compared only where there
        // is one.
        if (!facts[i].dice.empty()) {
            QCOMPARE(facts[i].dice[0].dice, full[i + 1].dice[0].dice);
        }
    }
    QCOMPARE(facts[0].press.rerollOf, std::optional<qint64>(full[0].press.id));
    // After id 0 and with a limit of 1, the batch holds the first press alone, with both of its
    // lists.
    QCOMPARE(reader.factsBatch(0, 1)[0].dice[1].label, QStringLiteral("d8"));
    QCOMPARE(reader.factsBatch(0, 1)[0].dice[1].dice, d8);
}

void RollLogTest::postsAreKeptWithTheirPressAndGoWithIt() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    Log log(path);
    const dice::Results dice{6, 2};
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    // From here each press is kept with a post waiting for a and one for b. Press 4 is recorded
    // after posting was turned off and has none.
    log.setPostingTo({a, b});
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(log.record(basicPress(i, dice)));
    }
    log.setPostingTo({});
    QVERIFY(log.record(basicPress(4, dice)));
    PressOutbox outbox(path);
    QCOMPARE(outbox.waiting(a), 3);
    QCOMPARE(outbox.waiting(b), 3);
    const auto first = outbox.next(a);
    // next() gives the oldest press still waiting for that table.
    QVERIFY(first);
    QCOMPARE(first->press.press.id, 1);
    QCOMPARE(first->press.dice.front().dice, dice);
    // Each post has a transaction of its own, the same however often it is asked for.
    QVERIFY(!first->txn.isEmpty());
    QCOMPARE(outbox.next(a)->txn, first->txn);
    // The same press gets another transaction for the other table, since the two posts are
    // delivered separately.
    QVERIFY(outbox.next(b)->txn != first->txn);
    QVERIFY(log.markPosted(1, a));
    QCOMPARE(outbox.waiting(a), 2);
    // Once its post is marked, press 1 is passed over for a, while b still has three waiting.
    QCOMPARE(outbox.next(a)->press.press.id, 2);
    // The Roll Log reads each press's delivery.
    const auto page = LogReader(path).page(4, 4);
    // The page is newest first, so page[3] is press 1, delivered to a and waiting for b; page[2]
    // is press 2 with both waiting; page[0] is press 4, with no posts.
    QCOMPARE(page.size(), 4u);
    QCOMPARE(std::pair(page[3].postsDelivered, page[3].postsWaiting), std::pair(1, 1));
    QCOMPARE(std::pair(page[2].postsDelivered, page[2].postsWaiting), std::pair(0, 2));
    QCOMPARE(std::pair(page[0].postsDelivered, page[0].postsWaiting), std::pair(0, 0));
    QVERIFY(log.dropPosts(b));
    QCOMPARE(outbox.waiting(b), 0);
    // Dropping b's posts leaves a's two alone.
    QCOMPARE(outbox.waiting(a), 2);
    // A cleared log has nothing left to post.
    QSignalSpy cleared(&log, &RollLog::cleared);
    log.clear();
    QTRY_COMPARE(cleared.count(), 1);
    // The posts are gone from the file and not just from the log's memory, since the outbox reads
    // the file itself.
    QCOMPARE(outbox.waiting(a), 0);
    QVERIFY(!outbox.next(a));
}

// A log the previous version wrote (schema 2) keeps its presses and takes posts beside them.
void RollLogTest::aLogOfTheLastVersionTakesPosts() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    makeDatabase(path,
                 {QStringLiteral("CREATE TABLE press (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                 " at TEXT NOT NULL, window TEXT NOT NULL, test TEXT NOT NULL,"
                                 " entries TEXT NOT NULL, outcome TEXT NOT NULL,"
                                 " all_ones INTEGER NOT NULL, reroll_of INTEGER,"
                                 " labels TEXT NOT NULL, dice BLOB NOT NULL,"
                                 " shown_entries TEXT, shown_result TEXT)"),
                  QStringLiteral("INSERT INTO press (at, window, test, entries, outcome,"
                                 " all_ones, labels, dice) VALUES ('2026-12-01T20:00:00.000Z',"
                                 " 'basic', '', '{\"dice\":1,\"target\":4}',"
                                 " '{\"successes\":1}', 0, '', x'01010005')"),
                  QStringLiteral("PRAGMA application_id=%1").arg(LogFile::ApplicationId),
                  QStringLiteral("PRAGMA user_version=2")});
    Log log(path);
    // The table comes from a time without posts, so the columns for them must be added before this
    // press can be kept.
    log.setPostingTo({QStringLiteral("a")});
    const dice::Results dice{5};
    QVERIFY(log.record(basicPress(1, dice)));
    QCOMPARE(pragmaOf(path, QStringLiteral("user_version")), LogFile::SchemaVersion);
    QCOMPARE(countsIn(path), (QList<int>{1, 1}));
    PressOutbox outbox(path);
    // One post waits and it belongs to press 2. The old press was made before there was a table to
    // post to and is not sent afterwards.
    QCOMPARE(outbox.waiting(QStringLiteral("a")), 1);
    QCOMPARE(outbox.next(QStringLiteral("a"))->press.press.id, 2);
}

namespace {

// Another program holding the log's write lock, with rows of its own not yet committed.
struct Holder {
    // The process is a member, so it ends with the holder: QProcess kills a child that still runs
    // when it is destroyed, and the system then frees its lock.
    QProcess process;
    Holder(const QString& path, int ms, int rows = 0) {
        process.start(QStringLiteral(ROLLLOG_WRITER),
                      {path, QStringLiteral("hold"), QString::number(ms), QString::number(rows)});
    }
    // The helper writes to its output once it has the lock. Tests must wait for this before they
    // rely on the file being held.
    bool held() { return process.waitForReadyRead(10000); }
};

// Which press each row re-rolls, oldest first, empty where a row names none.
QList<std::optional<qint64>> rerollsIn(const QString& path) {
    QList<std::optional<qint64>> rerolls;
    for (const auto& press : LogReader(path).batch(0, 1000)) {
        rerolls << press.press.rerollOf;
    }
    return rerolls;
}

} // namespace

// Clear asked while another program holds the log: it waits, says so, and then deletes the
// presses there were as it was asked, however the log knew of them, and none of those the
// other program committed since or this one rolled after it.
void RollLogTest::aClearDeletesOnlyThePressesThereWhenAsked_data() {
    // In each case three presses are there when Clear is asked for; the cases differ in how the
    // log came to know of them.
    QTest::addColumn<QString>("there");
    QTest::newRow("kept by another program, and read") << QStringLiteral("read");
    QTest::newRow("kept here, not yet read") << QStringLiteral("kept");
    QTest::newRow("queued behind the lock") << QStringLiteral("queued");
}

void RollLogTest::aClearDeletesOnlyThePressesThereWhenAsked() {
    QFETCH(QString, there);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const dice::Results dice{4};
    if (there == QStringLiteral("read")) {
        QProcess other;
        other.start(QStringLiteral(ROLLLOG_WRITER), {path, QStringLiteral("3")});
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(other.exitCode(), 0);
    }
    Log log(path);
    QSignalSpy bounds(&log, &RollLog::boundsRead);
    // Lets the log see what the file holds at this point. In the first case that is how it learns
    // of the other program's presses; in the others the file has none yet.
    log.readBounds();
    QVERIFY(bounds.wait());
    if (there == QStringLiteral("kept")) {
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(log.record(basicPress(i, dice)));
        }
    }
    // Longer than a Clear used to wait before it gave up.
    Holder holder(path, 2500, 5);
    // The helper has written five rows of its own and not committed them, so they cannot be seen
    // when Clear is asked for.
    QVERIFY(holder.held());
    log.setKeepWait(std::chrono::milliseconds(30));
    if (there == QStringLiteral("queued")) {
        for (int i = 1; i <= 3; ++i) {
            // Queued before the clear and so covered by it, although these presses have never been
            // in the file.
            QCOMPARE(log.record(basicPress(i, dice)).kept, RollLog::Kept::Waiting);
        }
    }
    QSignalSpy cleared(&log, &RollLog::cleared);
    log.clear();
    QVERIFY(log.isClearing());
    // Rolled after Clear, while it still waits. They stand behind it in the queue and must survive
    // it.
    for (int i = 11; i <= 13; ++i) {
        QCOMPARE(log.record(basicPress(i, dice)).kept, RollLog::Kept::Waiting);
    }
    QTRY_VERIFY(log.othersHoldIt());
    // The log says that it is clearing and that another program is in the way, but does not yet
    // claim to be done.
    QVERIFY(cleared.isEmpty());
    QVERIFY(holder.process.waitForFinished(10000));
    QTRY_COMPARE(cleared.count(), 1);
    // Done, with 3 presses deleted: the helper's five, committed in the meantime, are not among
    // them.
    QCOMPARE(cleared.takeFirst(), (QVariantList{true, 3}));
    QVERIFY(!log.isClearing());
    QVERIFY(log.flush());
    // The helper's rows, with a count of 99, were committed first. Then come the presses rolled
    // after Clear.
    QCOMPARE(countsIn(path), (QList<int>{99, 99, 99, 99, 99, 11, 12, 13}));
}

// The program ends while another program holds the log: it ends at once, the presses the lock
// held back are kept beside the log, and the next start writes them in order, each re-roll
// pointing at its press, and says so.
void RollLogTest::quittingWhileAnotherProgramHoldsTheLogLosesNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const QString waiting = waitingpresses::pathFor(path);
    {
        Log log(path);
        const dice::Results dice{4};
        QVERIFY(log.record(basicPress(1, dice)));
        QVERIFY(log.record(basicPress(2, dice)));
    }
    // Held for longer than the steps below take, so the lock goes when the test kills the helper
    // and not by itself.
    Holder holder(path, 30000);
    QVERIFY(holder.held());
    QProcess leaving;
    QElapsedTimer ending;
    ending.start();
    // This helper rolls three presses while the file is held and then leaves.
    leaving.start(QStringLiteral(ROLLLOG_WRITER),
                  {path, QStringLiteral("leave"), QStringLiteral("3")});
    QVERIFY(leaving.waitForFinished(2500));
    qInfo("A program with 3 presses waiting for another program's lock ended in %lld ms",
          ending.elapsed());
    QCOMPARE(leaving.exitStatus(), QProcess::NormalExit);
    QCOMPARE(leaving.exitCode(), 0);
    // The file still has just the two presses from before: the lock was respected to the end.
    QCOMPARE(countsIn(path), (QList<int>{1, 2}));
    QVERIFY(QFileInfo(waiting).isFile());
    // With the owner's rights to read and write taken out nothing may be left, as the file holds
    // rolls like the log itself.
    QCOMPARE(QFileInfo(waiting).permissions() &
                 ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions());
    // The system frees the lock when the process dies, and its transaction is undone.
    holder.process.kill();
    QVERIFY(holder.process.waitForFinished(10000));

    auto log = std::make_unique<Log>(path);
    // No press is recorded here. The new log finds the waiting file when it starts and says how
    // many presses it took from it.
    QTRY_VERIFY2(log->notice().startsWith(QStringLiteral("3 press")) &&
                     log->notice().contains(QStringLiteral("from the last session")),
                 qPrintable(log->notice() + log->problem()));
    QVERIFY(log->flush());
    QCOMPARE(countsIn(path), (QList<int>{1, 2, 100, 101, 102}));
    // The last of the three was a re-roll of the one before it. That press had no id while it
    // waited, and got 4 when it was written, so the link had to be made then.
    QCOMPARE(rerollsIn(path), (QList<std::optional<qint64>>{{}, {}, {}, {}, 4}));
    QVERIFY(!QFileInfo::exists(waiting));

    // A re-roll left waiting points at the press written before the end.
    QVERIFY(log->record(basicPress(6, dice::Results{4})));
    Holder again(path, 30000);
    QVERIFY(again.held());
    log->setKeepWait(std::chrono::milliseconds(30));
    // The largest press there is: eight lists of 32767 dice.
    const dice::Results dice(32767, 70000);
    PressRecord reroll = basicPress(7, dice);
    reroll.dice.assign(8, DiceGroup{QStringLiteral("Pool"), dice});
    reroll.reroll = true;
    QCOMPARE(log->record(reroll).kept, RollLog::Kept::Waiting);
    // Waits until the writer has met the lock, so that closing happens while a job is really held
    // up.
    QTRY_VERIFY(log->othersHoldIt());
    ending.start();
    // Closing must leave at once even with the largest press, about 1 MiB of dice, which has to
    // reach the waiting file whole.
    log.reset();
    qInfo("A log with a press waiting for another program's lock was closed in %lld ms",
          ending.elapsed());
    QVERIFY(QFileInfo(waiting).isFile());
    again.process.kill();
    QVERIFY(again.process.waitForFinished(10000));
    log = std::make_unique<Log>(path);
    QTRY_VERIFY(!QFileInfo::exists(waiting));
    QVERIFY(log->flush());
    QCOMPARE(countsIn(path), (QList<int>{1, 2, 100, 101, 102, 6, 7}));
    QCOMPARE(rerollsIn(path).last(), std::optional<qint64>(6));
    // Press 7 is read back in full: eight lists with their labels and dice.
    const auto kept = LogReader(path).dice(7);
    QCOMPARE(kept.size(), 8u);
    QCOMPARE(kept.back().label, QStringLiteral("Pool"));
    QCOMPARE(kept.back().dice, dice);
}

// The program ends before another program lets go of the log: the Clear asked for waits for
// the next start with the press rolled after it, and deletes what it was asked to then.
void RollLogTest::aClearNotDoneByTheEndIsDoneAtTheNextStart() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const dice::Results dice{4};
    // Declared outside the block, so that the lock is still held when the log in it is closed.
    std::optional<Holder> holder;
    {
        Log log(path);
        QVERIFY(log.record(basicPress(1, dice)));
        QVERIFY(log.record(basicPress(2, dice)));
        holder.emplace(path, 30000);
        QVERIFY(holder->held());
        log.setKeepWait(std::chrono::milliseconds(30));
        // Press 3 is queued before Clear and press 4 after it. That order has to last through the
        // waiting file.
        QCOMPARE(log.record(basicPress(3, dice)).kept, RollLog::Kept::Waiting);
        log.clear();
        QCOMPARE(log.record(basicPress(4, dice)).kept, RollLog::Kept::Waiting);
        QTRY_VERIFY(log.othersHoldIt());
    }
    // Nothing has been deleted or added yet.
    QCOMPARE(countsIn(path), (QList<int>{1, 2}));
    holder->process.kill();
    QVERIFY(holder->process.waitForFinished(10000));
    Log log(path);
    // The notice counts the two presses that were in the file. Press 3 had not been written when
    // the log closed.
    QTRY_VERIFY2(log.notice().contains(QStringLiteral("deleted 2 press")),
                 qPrintable(log.notice()));
    QVERIFY(log.flush());
    // Press 4 alone is left: 1 and 2 were deleted, and 3 fell under the same clear.
    QCOMPARE(countsIn(path), (QList<int>{4}));
}

// Two runs of the program end while another program holds the log, and two start at once
// later: the presses of both are written, each once.
void RollLogTest::twoRunsOfTheProgramKeepEachOnesPressesOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const dice::Results dice{4};
    {
        Log log(path);
        QVERIFY(log.record(basicPress(1, dice)));
    }
    {
        Holder holder(path, 30000);
        QVERIFY(holder.held());
        auto one = std::make_unique<Log>(path);
        auto two = std::make_unique<Log>(path);
        // With the wait of 30 s from Log, each press below would be held up that long before it
        // was answered as waiting.
        for (Log* log : {one.get(), two.get()}) {
            log->setKeepWait(std::chrono::milliseconds(30));
        }
        for (int i = 1; i <= 2; ++i) {
            // The presses of the two runs alternate, so each has something waiting while the other
            // adds more.
            QCOMPARE(one->record(basicPress(10 + i, dice)).kept, RollLog::Kept::Waiting);
            QCOMPARE(two->record(basicPress(20 + i, dice)).kept, RollLog::Kept::Waiting);
        }
        QTRY_VERIFY(one->othersHoldIt() && two->othersHoldIt());
        // Both leave their presses in the same waiting file. The second must add to what the first
        // left and not replace it.
        one.reset();
        two.reset();
        holder.process.kill();
        QVERIFY(holder.process.waitForFinished(10000));
    }
    // A second lock keeps the two new logs from writing until both have read the waiting file,
    // which is the moment when presses could be written twice.
    Holder holder(path, 30000);
    QVERIFY(holder.held());
    Log one(path);
    Log two(path);
    // Each has read what waits before either can write it.
    QTRY_COMPARE(one.waiting(), 4);
    QTRY_COMPARE(two.waiting(), 4);
    holder.process.kill();
    QVERIFY(holder.process.waitForFinished(10000));
    // Eight jobs are queued for four presses. Whichever log comes second has to find them already
    // written.
    QVERIFY(one.flush());
    QVERIFY(two.flush());
    QList<int> counts = countsIn(path);
    // Which run's presses come first is not fixed, so the counts are sorted before they are
    // compared.
    std::sort(counts.begin(), counts.end());
    QCOMPARE(counts, (QList<int>{1, 11, 12, 21, 22}));
    QVERIFY(!QFileInfo::exists(waitingpresses::pathFor(path)));
}

// The table's sender waits for its delivered mark on a thread of its own, the reader for the
// file to be chosen; stopping the log ends both waits, with another program holding the file.
// What another program's lock held back at the end keeps each re-roll's press: its own
// window's, or none where its press went unkept.
void RollLogTest::aReRollLeftWaitingNamesThePressOfItsOwnWindow() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const dice::Results dice{4};
    using namespace presskeys;
    auto log = std::make_unique<Log>(path);
    const auto basic = log->record(pressIn(Basic, "", dice));
    QVERIFY(basic);
    Holder holder(path, 30000);
    QVERIFY(holder.held());
    log->setKeepWait(std::chrono::milliseconds(30));
    // This press waits and would be the one to re-roll in the Normal window, but the press after
    // it, made with the log off, takes its place.
    QCOMPARE(log->record(pressIn(Normal, "", dice)).kept, RollLog::Kept::Waiting);
    log->setKeeping(false);
    QVERIFY(!log->record(pressIn(Normal, "", dice)));
    log->setKeeping(true);
    // Reaches past the Normal presses to the basic press, which has an id in the file.
    QCOMPARE(log->record(pressIn(Basic, "", dice, true)).kept, RollLog::Kept::Waiting);
    // The last Normal press was not kept, so this re-roll must come out naming none, even though
    // an older Normal press waits.
    QCOMPARE(log->record(pressIn(Normal, "", dice, true)).kept, RollLog::Kept::Waiting);
    // This press and its re-roll both wait. The link between them can be given an id only when
    // they are written.
    QCOMPARE(log->record(pressIn(Special, Success, dice)).kept, RollLog::Kept::Waiting);
    QCOMPARE(log->record(pressIn(Special, Success, dice, true)).kept, RollLog::Kept::Waiting);
    QTRY_VERIFY(log->othersHoldIt());
    log.reset();
    QVERIFY(QFileInfo(waitingpresses::pathFor(path)).isFile());
    holder.process.kill();
    QVERIFY(holder.process.waitForFinished(10000));
    log = std::make_unique<Log>(path);
    QTRY_VERIFY(!QFileInfo::exists(waitingpresses::pathFor(path)));
    QVERIFY(log->flush());
    const auto rows = LogReader(path).batch(0, 10);
    QCOMPARE(rows.size(), 6u);
    // The ids are known after reading, so the last entry takes the id of the press before it from
    // the rows themselves.
    const QList<std::pair<bool, std::optional<qint64>>> wanted{
        {false, {}}, {false, {}}, {true, basic.id},
        {true, {}},  {false, {}}, {true, rows[4].press.id}};
    for (int i = 0; i < wanted.size(); ++i) {
        QCOMPARE(
            (std::pair{rows[std::size_t(i)].press.reroll, rows[std::size_t(i)].press.rerollOf}),
            wanted[i]);
    }
}

void RollLogTest::stoppingEndsEveryWaitForTheWriter() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    Log log(path);
    log.setPostingTo({QStringLiteral("a")});
    QVERIFY(log.record(basicPress(1, dice::Results{4})));
    Holder holder(path, 30000);
    QVERIFY(holder.held());
    // This writer is never told to open anything, so waitForPath() has no path to wait for but can
    // be ended by stop().
    LogWriter unopened(dir.filePath(QStringLiteral("other.sqlite")), RollLog::DefaultSizeLimit, {});
    std::atomic_bool chosen = false;
    std::thread reader([&] {
        unopened.waitForPath(std::chrono::seconds(60));
        chosen = true;
    });
    // May come before the thread has begun to wait. A stop has to count then too, or the thread
    // would sit out its 60 s.
    unopened.stop();
    // The limit of 5 s is far below the wait of 60 s, so passing shows that the stop ended it and
    // not the time.
    QTRY_VERIFY_WITH_TIMEOUT(chosen, 5000);
    reader.join();
    // A press waits for the lock too: the mark is queued behind it.
    log.setKeepWait(std::chrono::milliseconds(30));
    QCOMPARE(log.record(basicPress(2, dice::Results{4})).kept, RollLog::Kept::Waiting);
    std::atomic_bool answered = false;
    // On a thread of its own, because the mark blocks until it is answered, and this thread has to
    // call stop() meanwhile.
    std::thread sender([&] {
        log.markPosted(1, QStringLiteral("a"), std::chrono::seconds(60));
        answered = true;
    });
    QTRY_VERIFY(log.othersHoldIt());
    QElapsedTimer stopping;
    stopping.start();
    log.stop();
    QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
    qInfo("A mark waiting for another program's lock was answered %lld ms after the stop",
          stopping.elapsed());
    // The thread is joined before the flag and the log it refers to go out of scope.
    sender.join();
    holder.process.kill();
    QVERIFY(holder.process.waitForFinished(10000));
}

// Another program holds the whole file, journal and all, so that not even its header can be
// read: a look at the log waits for the writer to choose it, and closing the log ends that wait.
void RollLogTest::closingEndsTheReadersWaitForAFileHeldTightly() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    {
        Log log(path);
        QVERIFY(log.record(basicPress(1, dice::Results{4})));
    }
    {
        auto holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("held"));
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QSqlQuery q(holder);
        // With a write-ahead journal others could go on reading beside an exclusive transaction.
        // With a rollback journal nobody else can.
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
        q.finish();
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        auto log = std::make_unique<RollLog>(path);
        QSignalSpy bounds(log.get(), &RollLog::boundsRead);
        // The question is asked while the file cannot be opened, so the reader has to wait for the
        // writer to settle on a path.
        log->readBounds();
        QTRY_VERIFY(log->othersHoldIt());
        QElapsedTimer closing;
        closing.start();
        // The log is destroyed with its reader still waiting; the time taken is measured to show
        // that the wait was cut short.
        log.reset();
        qInfo("A log whose reader waited for a file held tightly closed in %lld ms",
              closing.elapsed());
        // The reader's own wait is 10 s.
        QVERIFY2(closing.elapsed() < 5000, qPrintable(QString::number(closing.elapsed())));
        // The lock was held for the whole of the closing, so it cannot have helped the reader to
        // finish.
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("held"));
}

void RollLogTest::damagedWaitingPressesAreSetAside_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("not JSON") << QByteArray("{\"press\": ");
    // The line is good JSON but lacks its end, as when writing it was broken off, so it is not to
    // be relied on.
    QTest::newRow("no newline at its end") << QByteArray("{\"forget\":true}");
    QTest::newRow("a kind it does not know") << QByteArray("{\"erase\":true}\n");
    QTest::newRow("a press without its dice")
        << QByteArray("{\"press\":{\"at\":\"\",\"window\":\"basic\",\"test\":\"\","
                      "\"entries\":\"{}\",\"outcome\":\"{}\",\"allOnes\":false,\"reroll\":false,"
                      "\"labels\":\"\",\"postTo\":[]}}\n");
    // The text in entries is valid JSON, but a list, and facts have to be an object.
    QTest::newRow("facts that are not an object")
        << QByteArray("{\"press\":{\"at\":\"\",\"window\":\"basic\",\"test\":\"\","
                      "\"entries\":\"[1]\",\"outcome\":\"{}\",\"allOnes\":false,\"reroll\":false,"
                      "\"labels\":\"\",\"dice\":\"\",\"postTo\":[]}}\n");
    QTest::newRow("a clear of a negative id")
        << QByteArray("{\"clear\":{\"upTo\":-1,\"ids\":[]}}\n");
}

void RollLogTest::damagedWaitingPressesAreSetAside() {
    QFETCH(QByteArray, line);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const QString waiting = waitingpresses::pathFor(path);
    {
        Log log(path);
        QVERIFY(log.record(basicPress(1, dice::Results{4})));
    }
    QFile file(waiting);
    // Written by hand after the log was closed, so the next start finds it as if it had been left
    // by the last session.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A good line first: nothing of a damaged file is written.
    file.write("{\"forget\":true}\n" + line);
    file.close();
    Log log(path);
    // The waiting file is read in the background after the log has opened, hence the repeated look
    // at the notice.
    QTRY_VERIFY(log.notice().contains(QStringLiteral("could not be read")));
    // The damage must not stop new presses, nor touch press 1, which is in the log already.
    QVERIFY(log.record(basicPress(2, dice::Results{4})));
    QCOMPARE(countsIn(path), (QList<int>{1, 2}));
    QVERIFY(!QFileInfo::exists(waiting));
    // The file is renamed and not deleted, so its contents can still be looked at.
    QCOMPARE(filesIn(dir, QStringLiteral("rolls.sqlite.waiting.jsonl.damaged-*")).size(), 1);
}

// The last version joined labels with line breaks: its one unnamed list and its press of no
// lists are told apart by their dice.
void RollLogTest::waitingPressesOfTheLastVersionAreWrittenAsTheyWere() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const QString waiting = waitingpresses::pathFor(path);
    {
        Log log(path);
        QVERIFY(log.record(basicPress(1, dice::Results{4})));
    }
    // Builds one line of the waiting file. The labels go in as they are, so "d6\\nd20" in the
    // source is a line break escaped for JSON, and the dice are in base64.
    const auto line = [](const char* labels, const QByteArray& dice) {
        return "{\"press\":{\"at\":\"2026-12-24T18:00:00.000Z\",\"window\":\"normal\","
               "\"test\":\"\",\"entries\":\"{}\",\"outcome\":\"{}\",\"allOnes\":false,"
               "\"reroll\":false,\"labels\":\"" +
               QByteArray(labels) + "\",\"dice\":\"" + dice.toBase64() + "\",\"postTo\":[]}}\n";
    };
    const dice::Results two{3, 5};
    QFile file(waiting);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three presses: an empty label text with dice, the same without dice, and two labels with a
    // break between them and none at the end.
    file.write(line("", diceblob::encode({{QString(), two}})) + line("", {}) +
               line("d6\\nd20",
                    diceblob::encode({{QStringLiteral("d6"), two}, {QStringLiteral("d20"), two}})));
    file.close();
    Log log(path);
    QTRY_VERIFY(!QFileInfo::exists(waiting));
    QVERIFY(log.flush());
    const auto rows = LogReader(path).batch(0, 10);
    // Press 1 from the log and the three that waited, in the order of their lines.
    QCOMPARE(rows.size(), 4u);
    QCOMPARE(rows[1].dice.size(), 1u);
    QCOMPARE(rows[1].dice[0].dice, two);
    // No dice and an empty label text are read as a press with no lists, not as one with an empty
    // list.
    QCOMPARE(rows[2].dice.size(), 0u);
    QCOMPARE(rows[3].dice.size(), 2u);
    // Once written, the labels have the present form: "\n" for the unnamed list, an empty text for
    // no lists, and a break after each name.
    QCOMPARE(labelsColumnIn(path), (QStringList{"\n", "\n", "", "d6\nd20\n"}));
}

QTEST_GUILESS_MAIN(RollLogTest)
#include "RollLogTest.moc"
