#include "RollLog.h"
#include "DiceBlob.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

PressRecord pressOf(const QString& entries, std::span<const dice::DieResult> dice) {
    PressRecord press;
    press.window = QStringLiteral("Basic Shadowrun Rolls");
    press.entries = entries;
    press.result = QStringLiteral("2 successes");
    press.dice = {{QString(), dice}};
    return press;
}

// What another program reads of the file: its presses' entries, oldest first.
QStringList entriesIn(const QString& path) {
    QStringList entries;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT entries FROM press ORDER BY id"), db);
            while (q.next()) {
                entries << q.value(0).toString();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return entries;
}

QStringList setAsideIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList({QStringLiteral("rolls.sqlite.damaged-*")}, QDir::Files);
}

} // namespace

class RollLogTest : public QObject {
    Q_OBJECT

private slots:
    void keepsEveryDieAcrossRuns();
    void blobsAreCompact_data();
    void blobsAreCompact();
    void setsADamagedFileAside_data();
    void setsADamagedFileAside();
    void aFolderThatCannotBeWrittenNeverStopsARoll();
    void aFullDiskNeverStopsARoll();
    void aNewerLogIsLeftAlone();
    void twoProgramsAppendWithoutLosingAPress();
    void dropsTheOldestPressesPastItsLimit();
    void exportsCsvAndText();
    void aReRollPointsAtThePressItReRolls();
};

void RollLogTest::keepsEveryDieAcrossRuns() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/rolls.sqlite"));
    const dice::Results big{7, 70000, 1, 5000000000};
    {
        RollLog log(path);
        PressRecord press = pressOf(QStringLiteral("first"), big);
        const dice::Results second{3};
        press.dice.push_back({QStringLiteral("d8"), second});
        QVERIFY2(log.record(press), qPrintable(log.problem()));
        QVERIFY(log.problem().isEmpty());
    }
    RollLog again(path);
    QSqlQuery q(QStringLiteral("SELECT id FROM press"), again.database());
    QVERIFY(q.next());
    const auto groups = again.diceOf(q.value(0).toLongLong());
    QCOMPARE(groups.size(), 2u);
    QCOMPARE(groups[0].dice, big);
    QCOMPARE(groups[1].label, QStringLiteral("d8"));
    QCOMPARE(groups[1].dice, dice::Results{3});
    QSqlQuery version(QStringLiteral("PRAGMA user_version"), again.database());
    QVERIFY(version.next());
    QCOMPARE(version.value(0).toInt(), RollLog::SchemaVersion);
    QSqlQuery journal(QStringLiteral("PRAGMA journal_mode"), again.database());
    QVERIFY(journal.next());
    QCOMPARE(journal.value(0).toString(), QStringLiteral("wal"));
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
    dice::Results dice(32767, 1);
    dice.back() = largest;
    const std::vector<DiceGroup> groups(8, DiceGroup{QString(), dice});
    const QByteArray blob = diceblob::encode(groups);
    QCOMPARE(blob.size(), 8 * (5 + 32767 * width));
    const auto back = diceblob::decode(blob, QStringList(8, QString()));
    QVERIFY(back);
    QCOMPARE(back->back().dice, dice);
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
    const dice::Results dice(2000, 3);
    if (aDatabase) {
        RollLog log(path);
        for (int i = 0; i < 20; ++i) {
            QVERIFY(log.record(pressOf(QString::number(i), dice)));
        }
    }
    {
        QFile file(path);
        QVERIFY(file.open(aDatabase ? QIODevice::ReadWrite : QIODevice::WriteOnly));
        // The pages after the first, as the header gives their size (1 stands for 65536), or
        // from the start of what is only text.
        const QByteArray header = file.read(18);
        const int size =
            header.size() == 18
                ? (static_cast<quint8>(header[16]) << 8 | static_cast<quint8>(header[17]))
                : 0;
        const int page = size == 1 ? 65536 : size;
        file.seek(aDatabase ? page : 0);
        file.write(QByteArray(aDatabase ? 2 * page : 100, 'x'));
    }
    RollLog log(path);
    QVERIFY(log.record(pressOf(QStringLiteral("after"), dice)));
    QCOMPARE(setAsideIn(dir).size(), 1);
    QVERIFY(log.setAside().contains(setAsideIn(dir).constFirst()));
    QVERIFY(log.problem().isEmpty());
    QCOMPARE(entriesIn(path), QStringList{QStringLiteral("after")});
}

void RollLogTest::aFolderThatCannotBeWrittenNeverStopsARoll() {
    QTemporaryDir dir;
    // A plain file where the folder should be: no one, not even root, can make the folder.
    QFile blocker(dir.filePath(QStringLiteral("data")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RollLog log(dir.filePath(QStringLiteral("data/kestrovane/rolls.sqlite")));
    const dice::Results dice{4};
    QVERIFY(!log.record(pressOf(QStringLiteral("lost"), dice)));
    QVERIFY(log.problem().startsWith(QStringLiteral("Presses are not being kept")));
    QVERIFY(log.problem().contains(QStringLiteral("cannot be written")));
}

void RollLogTest::aFullDiskNeverStopsARoll() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    RollLog log(path);
    const dice::Results small{4};
    QVERIFY(log.record(pressOf(QStringLiteral("before"), small)));
    // No file may grow by a press of 32767 dice: the disk is as good as full.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = static_cast<rlim_t>(QFileInfo(path).size() + QFileInfo(path + "-wal").size());
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    const dice::Results large(32767, 3);
    const bool kept = log.record(pressOf(QStringLiteral("full"), large)).has_value();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!kept);
    QVERIFY2(log.problem().startsWith(QStringLiteral("Presses are not being kept: the disk")),
             qPrintable(log.problem()));
    // Room again: the next press is kept and the problem goes.
    QVERIFY(log.record(pressOf(QStringLiteral("after"), large)));
    QVERIFY(log.problem().isEmpty());
    QCOMPARE(entriesIn(path), (QStringList{QStringLiteral("before"), QStringLiteral("after")}));
}

void RollLogTest::aNewerLogIsLeftAlone() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery(QStringLiteral("PRAGMA user_version=99"), db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    RollLog log(path);
    const dice::Results dice{4};
    QVERIFY(!log.record(pressOf(QStringLiteral("x"), dice)));
    QVERIFY(log.problem().contains(QStringLiteral("newer version")));
    QVERIFY(setAsideIn(dir).isEmpty());
}

void RollLogTest::twoProgramsAppendWithoutLosingAPress() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    constexpr int Each = 300;
    QProcess one;
    QProcess two;
    for (QProcess* writer : {&one, &two}) {
        writer->start(QStringLiteral(ROLLLOG_WRITER), {path, QString::number(Each)});
    }
    for (QProcess* writer : {&one, &two}) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
    }
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    QSqlQuery q(QStringLiteral("SELECT window, count(DISTINCT entries) FROM press GROUP BY window"),
                db);
    int writers = 0;
    while (q.next()) {
        ++writers;
        QCOMPARE(q.value(1).toInt(), Each);
    }
    QCOMPARE(writers, 2);
}

void RollLogTest::dropsTheOldestPressesPastItsLimit() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    constexpr qint64 Limit = 1024 * 1024;
    {
        RollLog log(path, Limit);
        const dice::Results dice(32767, 5);
        for (int i = 0; i < 60; ++i) {
            QVERIFY(log.record(pressOf(QString::number(i), dice)));
        }
    } // closing it copies its journal into the file
    const QStringList kept = entriesIn(path);
    // The newest, without a gap, and as many as the limit holds (pages are 64 KiB).
    QVERIFY2(kept.size() >= 8 && kept.size() < 40, qPrintable(QString::number(kept.size())));
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QCOMPARE(kept[i], QString::number(60 - kept.size() + i));
    }
    // Freed pages are used again: the file stays within its limit and one press.
    QVERIFY(QFileInfo(path).size() <= Limit + 4 * 64 * 1024);
}

void RollLogTest::exportsCsvAndText() {
    QTemporaryDir dir;
    RollLog log(dir.filePath(QStringLiteral("rolls.sqlite")));
    const dice::Results first{1, 1};
    const dice::Results second{7, 3};
    PressRecord ones = pressOf(QStringLiteral("Dice 2, target 4"), first);
    ones.everyOneAOne = true;
    const auto id = log.record(ones);
    PressRecord normal;
    normal.window = QStringLiteral("Normal Dice Rolls");
    normal.entries = QStringLiteral("d6: 2, \"quoted\"");
    normal.result = QStringLiteral("Overall total 10, highest 7");
    normal.dice = {{QStringLiteral("d6"), second}};
    QVERIFY(log.record(normal));

    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    QVERIFY(log.exportTo(csv, RollLog::Format::Csv));
    const QList<QByteArray> lines = csv.data().split('\n');
    QCOMPARE(lines.size(), 4); // header, two presses, and the end of the last line
    QVERIFY(
        lines[1].endsWith(",Basic Shadowrun Rolls,,\"Dice 2, target 4\",2 successes,1,0,1 1\r"));
    QVERIFY(lines[2].endsWith(
        ",\"d6: 2, \"\"quoted\"\"\",\"Overall total 10, highest 7\",0,0,d6: 7 3\r"));

    QBuffer text;
    text.open(QIODevice::WriteOnly);
    QVERIFY(log.exportTo(text, RollLog::Format::Text, {*id}));
    QVERIFY(text.data().contains(
        "| Basic Shadowrun Rolls | Dice 2, target 4 | 2 successes | Every one a 1\n  1 1\n"));
    QVERIFY(!text.data().contains("Normal"));
}

void RollLogTest::aReRollPointsAtThePressItReRolls() {
    QTemporaryDir dir;
    RollLog log(dir.filePath(QStringLiteral("rolls.sqlite")));
    const dice::Results dice{2, 5};
    const auto press = log.record(pressOf(QStringLiteral("press"), dice));
    PressRecord again = pressOf(QStringLiteral("press"), dice);
    again.reroll = true;
    const auto reroll = log.record(again);
    QSqlQuery q(log.database());
    q.prepare(QStringLiteral("SELECT reroll_of FROM press WHERE id = ?"));
    q.addBindValue(*reroll);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toLongLong(), *press);
}

QTEST_GUILESS_MAIN(RollLogTest)
#include "RollLogTest.moc"
