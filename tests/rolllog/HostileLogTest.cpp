// A log another program wrote to, with values this program never writes: each is refused,
// the press told as unreadable, never taken for a fact nor cast. Run under the sanitize
// preset too, where a cast out of range or an overflow stops the test.
#include "DiceBlob.h"
#include "LogExport.h"
#include "LogReader.h"
#include "PressFacts.h"
#include "PressText.h"
#include "RollLog.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace std::chrono_literals;

namespace {

// Against the target of 5 that makeLog gives, 6 and 5 succeed and 2 and 1 do not, so these dice
// agree with the outcome of 2 kept beside them.
const dice::Results Dice{6, 2, 5, 1};
constexpr qint64 DiceBlobFaceLimit = diceblob::MaxFace;

// One good press, id 1, as this program keeps it.
void makeLog(const QString& path) {
    // The log lives to the end of the function only, so its file is closed before addCopy or a
    // reader opens it. The wait of 30 s lets record() answer that the press was kept rather than
    // that it still waits.
    RollLog log(path);
    log.setKeepWait(30s);
    PressRecord press;
    press.window = QLatin1StringView(presskeys::Basic);
    press.entries = pressfacts::basicEntries(4, 5);
    press.outcome = pressfacts::successOutcome(2);
    press.dice = {{QString(), Dice}};
    QVERIFY(log.record(press));
}

// A copy of the good press at id, with column set to value.
void addCopy(const QString& path, qint64 id, const QString& column, const QVariant& value) {
    {
        // The inner block destroys the connection and its query before removeDatabase() below: Qt
        // warns of a connection removed while still in use, and the name "other" is taken again by
        // the next call.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Everything but the id is taken from the good press, so whatever a reader refuses in the
        // copy must come from the one value changed below. The column reroll is not in the list
        // and takes the table's default.
        q.prepare(QStringLiteral("INSERT INTO press (id, at, window, test, entries, outcome,"
                                 " all_ones, reroll_of, labels, dice) SELECT ?, at, window, test,"
                                 " entries, outcome, all_ones, reroll_of, labels, dice"
                                 " FROM press WHERE id = 1"));
        q.addBindValue(id);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // Columns named "a, b" take a list of values.
        if (!column.isEmpty()) {
            const QStringList columns = column.split(QStringLiteral(", "));
            // Two values for "labels, dice" go in as one UPDATE, "SET labels = ?, dice = ? WHERE
            // id = ?", bound in the order of the columns with the id last. A single column takes
            // its value whole.
            const QVariantList values = columns.size() > 1 ? value.toList() : QVariantList{value};
            q.prepare(QStringLiteral("UPDATE press SET %1 = ? WHERE id = ?")
                          .arg(columns.join(QStringLiteral(" = ?, "))));
            for (const QVariant& v : values) {
                q.addBindValue(v);
            }
            q.addBindValue(id);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

// Lays out one list as the log stores it: a byte for the width of a face, four bytes of count with
// the lowest first, then the faces. blob(1, 1, "\4") gives 01 01 00 00 00 04. The count is not
// checked against the faces, so that a row can claim more than it holds.
QByteArray blob(int width, quint32 count, const QByteArray& faces) {
    QByteArray bytes(1, static_cast<char>(width));
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>((count >> (8 * i)) & 0xff);
    }
    return bytes + faces;
}

// One face as eight bytes, lowest first. The cast to unsigned comes before the shift, so a
// negative face keeps its two's complement bits: -1 becomes eight bytes of ff.
QByteArray wide(qint64 face) {
    QByteArray bytes;
    for (int i = 0; i < 8; ++i) {
        bytes += static_cast<char>((static_cast<quint64>(face) >> (8 * i)) & 0xff);
    }
    return bytes;
}

} // namespace

// The hostile rows go in through a plain SQLite connection, past the checks RollLog would make,
// and are then read through LogReader, worded by PressText and exported by ExportJob, so that each
// of those paths meets them.
class HostileLogTest : public QObject {
    Q_OBJECT

private slots:
    void aValueThisProgramNeverWritesIsRefused_data();
    void aValueThisProgramNeverWritesIsRefused();
    void idsAtTheEndsOfTheirRangeNeitherOverflowNorShow();
    void aFirstVersionLogsHostileRowsAreKeptAsShown();
};

// The value is a QVariant because its type is part of the test: SQLite keeps text, a real number
// or bytes in a column declared for something else when it cannot convert them without loss.
void HostileLogTest::aValueThisProgramNeverWritesIsRefused_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    const auto row = [](const char* name, const char* column, const QVariant& value) {
        QTest::newRow(name) << QString::fromLatin1(column) << value;
    };
    row("a count past any double", "entries", QStringLiteral("{\"dice\":1e300,\"target\":5}"));
    row("a count below any double", "entries", QStringLiteral("{\"dice\":-1e300,\"target\":5}"));
    // 9007199254740994 is 2 past 2^53, the end of the range in which a double holds each whole
    // number. It is itself exact as a double, so it must be refused by its range and not by a loss
    // in reading.
    row("a target past a whole double", "entries",
        QStringLiteral("{\"dice\":4,\"target\":9007199254740994}"));
    row("a nested number past any double", "entries",
        QStringLiteral("{\"dice\":4,\"spend\":{\"dice\":1e300}}"));
    row("an outcome past any double", "outcome", QStringLiteral("{\"successes\":1e300}"));
    row("facts that are a list", "entries", QStringLiteral("[4,5]"));
    row("facts that are not JSON", "outcome", QStringLiteral("successes=2"));
    // The length is given because the second byte is zero, where a plain C string would end. The
    // first byte, ff, cannot occur in UTF-8.
    row("facts of bytes", "entries", QByteArray("\xff\x00\x01", 3));
    row("a re-roll of a real number", "reroll_of", 1e300);
    row("a re-roll as text", "reroll_of", QStringLiteral("one"));
    // The copy gets id 2, so a re-roll of 5 points forward, at a press that could not have been
    // rolled yet.
    row("a re-roll of a press not before it", "reroll_of", qint64{5});
    row("a re-roll below the first id", "reroll_of", std::numeric_limits<qint64>::min());
    // Id 1 exists and comes before the copy, so the number alone is good. What is wrong is that
    // the row's own re-roll flag is not set.
    row("a press named by a row not a re-roll", "reroll_of", qint64{1});
    row("a re-roll flag of 2", "reroll", qint64{2});
    row("a re-roll flag as text", "reroll", QStringLiteral("yes"));
    row("a die of 0", "dice", blob(1, 1, QByteArray(1, '\0')));
    row("a negative die", "dice", blob(8, 1, wide(-1)));
    row("a die past the largest face", "dice", blob(8, 1, wide(qint64{1} << 62)));
    // The 40000 faces are really there, each a valid 1, so the length of the list is the one thing
    // to refuse. The largest lists in these tests hold 32767.
    row("more dice than a list holds", "dice", blob(1, 40000, QByteArray(40000, '\1')));
    // Nine complete lists of one die, 6 bytes each. Labels and dice are changed in one step,
    // because the reader matches the lists in the blob to the labels beside them.
    QByteArray nine;
    for (int i = 0; i < 9; ++i) {
        nine += blob(1, 1, QByteArray(1, '\3'));
    }
    row("more lists than a press rolls", "labels, dice",
        QVariantList{QStringLiteral("\n\n\n\n\n\n\n\n"), nine});
    // The count of 4294967295 faces of 4 bytes claims 17179869180 bytes, more than 32 bits can
    // count, while 8 bytes follow. A reader must compare before it multiplies into a small type or
    // reserves room.
    row("a count of dice past the value", "dice", blob(4, 0xffffffff, wide(3)));
    row("dice as a number", "dice", qint64{12345});
}

void HostileLogTest::aValueThisProgramNeverWritesIsRefused() {
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    makeLog(path);
    addCopy(path, 2, column, value);
    LogReader reader(path);
    // Reads up to ten presses after id 0, oldest first: the good press, then the hostile one. A
    // refused row still takes its place in the batch; it is not skipped.
    const auto presses = reader.batch(0, 10);
    QCOMPARE(presses.size(), 2u);
    QCOMPARE(presses[0].press.entries, pressfacts::basicEntries(4, 5));
    QCOMPARE(presses[0].dice.front().dice, Dice);
    // Dice that cannot be read are refused alone; any other value, and the press is told as
    // unreadable, with nothing taken from it.
    const bool dice = column.contains(QStringLiteral("dice"));
    // The good press before it must come through unharmed, which the two checks above show. From
    // here on the second row is judged.
    const LoggedPress& hostile = presses[1].press;
    QCOMPARE(hostile.id, 2);
    QVERIFY(presses[1].dice.empty() || !dice);
    // dice() reads the dice of one press without judging its facts. So a press with refused facts
    // still gives its dice here, although the batch gives none for it, and a press with refused
    // dice gives none in either.
    QCOMPARE(reader.dice(2).empty(), dice);
    // With bad dice the facts stay usable: the entries still read as 4 dice against 5.
    if (dice) {
        QCOMPARE(hostile.entries, pressfacts::basicEntries(4, 5));
    } else {
        QCOMPARE(PressText::result(hostile), QStringLiteral("This press could not be read."));
        QVERIFY(hostile.entries.isEmpty() && hostile.outcome.isEmpty() && !hostile.rerollOf);
        QVERIFY(presses[1].dice.empty());
    }
    // No row changes the window column, so the window can be named whatever else was refused.
    QCOMPARE(PressText::windowAndTest(hostile), QStringLiteral("Basic Shadowrun Rolls"));
    // The words are not compared. The call is made so that the wording of refused facts also runs
    // under the sanitizers.
    PressText::entries(hostile);
    // A view's page reads it the same way.
    const auto page = reader.page(2, 2);
    QCOMPARE(page.size(), 2u);
    QCOMPARE(page[0].shownResult, hostile.shownResult);
    QCOMPARE(page[0].entries, hostile.entries);
    // An empty list of ids asks for the whole log. One unreadable press must not fail the export
    // of the others.
    QVERIFY(ExportJob(path, dir.filePath(QStringLiteral("log.csv")), LogExport::Format::Csv, {})
                .runHere());
}

// Ids another program gave at both ends of their range: the span is not an overflow, and
// no view is asked to hold more rows than it can.
void HostileLogTest::idsAtTheEndsOfTheirRangeNeitherOverflowNorShow() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    makeLog(path);
    // From the smallest qint64 up to the good press at 1 the span is already past 2^63 - 1, so
    // newest minus oldest cannot be worked out in qint64. No column is named, so these copies
    // differ from press 1 in their id alone.
    addCopy(path, std::numeric_limits<qint64>::min(), QString(), {});
    addCopy(path, -5, QString(), {});
    addCopy(path, LogReader::MaxNumber - 1, QString(), {});
    LogReader reader(path);
    LogReader::Bounds bounds = reader.bounds();
    QCOMPARE(bounds.newest, LogReader::MaxNumber - 1);
    // The count is held at MaxSpan instead of wrapping round, since a view takes its number of
    // rows from it.
    QCOMPARE(bounds.count(), LogReader::MaxSpan);
    // A press at the largest qint64 lies past what the reader numbers. The same reader is asked
    // again, and its newest press must not move.
    addCopy(path, std::numeric_limits<qint64>::max(), QString(), {});
    bounds = reader.bounds();
    QCOMPARE(bounds.newest, LogReader::MaxNumber - 1);
    QVERIFY(ExportJob(path, dir.filePath(QStringLiteral("log.csv")), LogExport::Format::Csv, {})
                .runHere());
}

// The first version's rows are read back into facts from their dice and texts: where those
// are out of range, the row is kept as it was shown, and nothing is summed past its type.
void HostileLogTest::aFirstVersionLogsHostileRowsAreKeptAsShown() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    // Four dice of 2^62 add up to 2^64, twice what a qint64 can pass, so a total taken while
    // reading the row back would overflow.
    QByteArray huge;
    for (int i = 0; i < 4; ++i) {
        huge += wide(qint64{1} << 62);
    }
    // As many dice as the largest list holds, each at the face limit. The text beside them claims
    // 40000 dice, so words and dice disagree as well.
    QByteArray largest;
    for (int i = 0; i < 32767; ++i) {
        largest += wide(DiceBlobFaceLimit);
    }
    // The third text names a count of twenty digits, past the 19 digits of the largest qint64, so
    // even reading the number from the words has to fail cleanly.
    const std::pair<QString, QByteArray> rows[] = {
        {QStringLiteral("Dice 4, target 5"), blob(8, 4, huge)},
        {QStringLiteral("Dice 40000, target 5"), blob(8, 32767, largest)},
        {QStringLiteral("Dice 99999999999999999999, target 5"), blob(1, 1, QByteArray(1, '\4'))},
    };
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // The first version's table: it keeps a worded result where later ones keep an outcome as
        // facts, and it carries version 1 without an application id.
        QVERIFY(q.exec(QStringLiteral(
            "CREATE TABLE press (id INTEGER PRIMARY KEY AUTOINCREMENT, at TEXT NOT NULL,"
            " window TEXT NOT NULL, test TEXT NOT NULL, entries TEXT NOT NULL,"
            " result TEXT NOT NULL, all_ones INTEGER NOT NULL, reroll_of INTEGER,"
            " labels TEXT NOT NULL, dice BLOB NOT NULL)")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version=1")));
        for (const auto& [entries, dice] : rows) {
            q.prepare(QStringLiteral("INSERT INTO press (at, window, test, entries, result,"
                                     " all_ones, labels, dice) VALUES ('2026-11-30T20:15:00.000Z',"
                                     " 'Basic Shadowrun Rolls', '', ?, 'as it was', 0, '', ?)"));
            q.addBindValue(entries);
            q.addBindValue(dice);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first"));
    // Opening the file through RollLog brings it up to date, and the press makeLog records is the
    // fourth row, after the three old ones.
    makeLog(path);
    LogReader reader(path);
    const auto presses = reader.batch(0, 10);
    QCOMPARE(presses.size(), 4u);
    // The fourth row is the good press. The three before it must show the words they were stored
    // with.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(presses[i].press.shownEntries, rows[i].first);
        QCOMPARE(PressText::result(presses[i].press), QStringLiteral("as it was"));
    }
}

QTEST_GUILESS_MAIN(HostileLogTest)
#include "HostileLogTest.moc"
