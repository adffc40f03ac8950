/*
 * Exports known logs as CSV and text and compares what is written with stored files, with text put
 * together separately, and with bounds on memory and on how soon a cancel takes hold. Mixed rows
 * are inserted by SQL into a file that RollLog made first, and the largest presses come from
 * LargestPress or from biglog::fill. Most tests run ExportJob in their own thread with runHere();
 * the cancelled one starts it in the background and waits for its signal. The full disk needs a
 * file system of its own, so a separate program exports there and the test reads what it printed.
 */
#include "LogExport.h"
#include "BigLog.h"
#include "DiceBlob.h"
#include "PressFacts.h"
#include "PressText.h"
#include "RollLog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimeZone>

namespace {

// A log of presses of every kind the program and its older versions wrote, at fixed times,
// with the cells CSV must quote or keep from running as formulas.
struct Row {
    const char* at;
    const char* window;
    const char* test;
    const char* entries;
    const char* outcome;
    bool ones;
    int rerollOf; // 0 for none
    // The lists in the order rolled. labelsTextOf and blobOf both walk this vector, so the labels
    // and the dice of a row stay in step.
    std::vector<LoggedDice> dice;
    // A null pointer becomes NULL in the row. The last row alone sets these two, as a press kept
    // in words and not in facts.
    const char* shownEntries = nullptr;
    const char* shownResult = nullptr;
};

// The labels as a list, the form a packed press carries them in; labelsTextOf gives the form of
// the database column.
QStringList labelsOf(const std::vector<LoggedDice>& groups) {
    QStringList labels;
    for (const LoggedDice& group : groups) {
        labels << group.label;
    }
    return labels;
}

// Never NULL: the column is NOT NULL, and a window's one list has no label.
QString labelsTextOf(const std::vector<LoggedDice>& groups) {
    // A default QString would be bound as NULL, so the text starts as an empty string that is not
    // null. Each label ends with a line break: d6 and d20 give "d6\nd20\n", one unnamed list gives
    // "\n", and no lists give "".
    QString text = QStringLiteral("");
    for (const LoggedDice& group : groups) {
        text += group.label + u'\n';
    }
    return text;
}

// Goes through the program's own encoder, so the fixture's faces have the widths a recorded press
// would have, negative and wide ones included.
QByteArray blobOf(const std::vector<LoggedDice>& groups) {
    std::vector<DiceGroup> lists;
    for (const LoggedDice& group : groups) {
        lists.push_back({group.label, group.dice});
    }
    return diceblob::encode(lists);
}

// The outcomes agree with the dice. In the contest, 5 alone of {5, 2} reaches target 4, and 3 and
// 4 of {3, 4, 1} reach target 2, so the second side wins with 2 successes by 1. In the normal
// press 6 + 1 + 17 makes 24. Changing a row means changing the stored files it is compared with.
std::vector<Row> mixedRows() {
    return {
        {"2026-12-24T18:00:00.000Z",
         "basic",
         "",
         R"({"dice":4,"target":5})",
         R"({"successes":2})",
         false,
         0,
         {{QString(), {1, 5, 6, 2}}}},
        {"2026-12-24T18:00:01.250Z",
         "basic",
         "",
         R"({"dice":4,"target":5})",
         R"({"successes":3})",
         false,
         1,
         {{QString(), {6, 5, 6, 2}}}},
        {"2026-12-24T18:00:02.000Z",
         "basic",
         "",
         R"({"dice":2,"target":4})",
         R"({"successes":0})",
         true,
         0,
         {{QString(), {1, 1}}}},
        {"2026-12-24T18:01:00.000Z",
         "normal",
         "",
         R"({"d6":2,"d20":1,"rerollMaximum":true})",
         R"({"d20.highest":17,"d20.total":17,"d6.highest":6,"d6.total":7,"highest":17,)"
         R"("total":24})",
         false,
         0,
         {{QStringLiteral("d6"), {6, 1}}, {QStringLiteral("d20"), {17}}}},
        {"2026-12-24T18:02:00.000Z",
         "special",
         "contest",
         R"({"attribute1":2,"attribute2":3,"target1":4,"target2":2})",
         R"({"difference":1,"successes":2,"winner":2})",
         false,
         0,
         {{QStringLiteral("character1"), {5, 2}}, {QStringLiteral("character2"), {3, 4, 1}}}},
        {"2026-12-24T18:03:00.000Z",
         "=HYPERLINK(\"http://x.test\",\"a, b\")",
         "-2+3",
         "{}",
         "{}",
         false,
         0,
         {{QString(), {5}}}},
        // Dice lists another program named: a label CSV must quote and keep from running.
        {"2026-12-24T18:04:00.000Z",
         "basic",
         "",
         R"({"dice":1,"target":4})",
         R"({"successes":1})",
         false,
         0,
         {{QStringLiteral("=x,\"y\""), {3}}, {QStringLiteral("d6"), {-2, 70000, 5000000000}}}},
        // One negative die alone is a number; a list beginning with one is not.
        {"2026-12-24T18:05:00.000Z", "basic", "", "{}", "{}", false, 0, {{QString(), {-3}}}},
        {"2026-12-24T18:05:30.000Z", "basic", "", "{}", "{}", false, 0, {{QString(), {-3, 4}}}},
        {"2026-12-24T18:06:00.000Z", "basic", "", "{}", "{}", false, 0, {{QString(), {}}}},
        {"2026-12-24T18:07:00.000Z",
         "Some Window",
         "",
         "{}",
         "{}",
         false,
         0,
         {{QString(), {2, 2}}},
         "what was typed, \"quoted\"",
         "what it said\non two lines"},
    };
}

void makeMixedLog(const QString& path) {
    {
        // The file and its tables as the program makes them; its one press is replaced.
        RollLog log(path);
        // Waits long enough for record() to say the press was kept, which means that the tables
        // exist when SQL opens the file below.
        log.setKeepWait(std::chrono::seconds(30));
        const dice::Results one{1};
        PressRecord press;
        press.window = QLatin1StringView(presskeys::Basic);
        press.entries = pressfacts::basicEntries(1, 4);
        press.outcome = pressfacts::successOutcome(0);
        press.dice = {{QString(), one}};
        QVERIFY(log.record(press));
    }
    const std::vector<Row> rows = mixedRows();
    const QString name = QStringLiteral("fixture");
    {
        // The block ends the connection's use before removeDatabase() is called with its name, as
        // Qt requires.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("DELETE FROM press")));
        for (const Row& row : rows) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "INSERT INTO press (at, window, test, entries, outcome, all_ones, reroll_of, "
                "reroll, labels, dice, shown_entries, shown_result) VALUES (?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?)"));
            // The values follow the order of the columns in the INSERT. The re-roll flag is
            // derived from rerollOf, 1 when a press is named, and the typed but empty variants are
            // bound as NULL.
            for (const QVariant& value : std::initializer_list<QVariant>{
                     QString::fromUtf8(row.at), QString::fromUtf8(row.window),
                     QString::fromUtf8(row.test), QString::fromUtf8(row.entries),
                     QString::fromUtf8(row.outcome), row.ones ? 1 : 0,
                     row.rerollOf ? QVariant(row.rerollOf) : QVariant(QMetaType(QMetaType::Int)),
                     row.rerollOf ? 1 : 0, labelsTextOf(row.dice), blobOf(row.dice),
                     row.shownEntries ? QVariant(QString::fromUtf8(row.shownEntries))
                                      : QVariant(QMetaType(QMetaType::QString)),
                     row.shownResult ? QVariant(QString::fromUtf8(row.shownResult))
                                     : QVariant(QMetaType(QMetaType::QString))}) {
                q.addBindValue(value);
            }
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller that
// expects contents has to check for them.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The largest press, with a list of wide and negative dice beside its eight.
struct LargestPress {
    std::vector<LoggedDice> lists;
    LogReader::Packed packed;

    LargestPress() {
        // The faces run from 1 to the number of sides and change from die to die: with 6 sides,
        // the first three are 1, 2 and 3. A chunk written twice or left out therefore changes the
        // text.
        for (const int sides : dice::NormalSides) {
            dice::Results list(biglog::MostDice);
            for (std::size_t i = 0; i < list.size(); ++i) {
                list[i] = static_cast<dice::DieResult>(i * 7 % sides) + 1;
            }
            lists.push_back({QStringLiteral("d%1").arg(sides), std::move(list)});
        }
        // 5000000000 does not fit in 32 bits, so this list needs the widest faces, and the -5
        // checks that the sign survives.
        lists.push_back({QStringLiteral("wide"), {-5, 5000000000, 70000}});
        packed.press.id = 1;
        packed.press.window = QLatin1StringView(presskeys::Basic);
        packed.press.at = QDateTime(QDate(2026, 12, 24), QTime(18, 0), QTimeZone::utc());
        // Both are made from the same lists in the same order; the export pairs the labels with
        // the dice by position.
        packed.labels = labelsOf(lists);
        packed.dice = blobOf(lists);
    }

    // The dice as one line, each die worded alone and joined, as the export always wrote it.
    QString diceText(bool shown) const {
        // One line such as "wide: -5 5000000000 70000", with lists parted by "; ". The text export
        // shows worded labels, the CSV the labels as stored, hence the choice.
        QStringList parts;
        for (const LoggedDice& list : lists) {
            QStringList dice;
            for (const dice::DieResult die : list.dice) {
                dice << QString::number(die);
            }
            parts << (shown ? PressText::diceLabel(list.label) : list.label) +
                         QStringLiteral(": ") + dice.join(u' ');
        }
        return parts.join(QStringLiteral("; "));
    }
};

QString written(const LogReader::Packed& press, LogExport::Format format,
                const std::function<bool()>& goOn, bool* whole = nullptr) {
    QString text;
    // The stream keeps characters back in a buffer, so it is flushed before the string is
    // returned. The answer of write() goes to whole when the caller asks for it.
    QTextStream out(&text);
    const bool ok = LogExport::write(out, press, format, goOn);
    out.flush();
    if (whole) {
        *whole = ok;
    }
    return text;
}

// The peak of this process's resident memory since the last reset, in MiB; 0 where the
// system does not say.
double statusMiB(const char* field) {
    // A line reads like "VmHWM:   20480 kB": the field is cut off, the first number taken and
    // divided by 1024, here giving 20. The file is read at once because files under /proc report a
    // size of 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(qstrlen(field)).trimmed().split(' ')[0].toDouble() / 1024;
        }
    }
    return 0;
}

bool resetPeakMemory() {
    // Writing 5 here makes Linux set the peak, VmHWM, back to the memory resident now. It returns
    // false where the file is missing or may not be written, and the caller then skips its test.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

// The first tests fix what is written, the next ones how it is written: in chunks, in bounded
// memory, and giving up cleanly when cancelled or out of room.
class LogExportTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheFilesItAlwaysWrote_data();
    void writesTheFilesItAlwaysWrote();
    void writesTheLargestPressWhole_data();
    void writesTheLargestPressWhole();
    void stopsAPressWithinAChunkOfItsDice_data();
    void stopsAPressWithinAChunkOfItsDice();
    void exportsALogOfTheLargestPressesInBoundedMemory_data();
    void exportsALogOfTheLargestPressesInBoundedMemory();
    void aCancelledExportEndsAndLeavesTheFileAsItWas();
    void aFullDiskIsSaidToBeFull();
};

void LogExportTest::writesTheFilesItAlwaysWrote_data() {
    QTest::addColumn<LogExport::Format>("format");
    // An empty list stands for the whole log, not for no presses.
    QTest::addColumn<std::vector<qint64>>("ids");
    QTest::addColumn<QString>("expected");
    QTest::newRow("csv, the whole log")
        << LogExport::Format::Csv << std::vector<qint64>{} << QStringLiteral("mixed.csv");
    QTest::newRow("text, the whole log")
        << LogExport::Format::Text << std::vector<qint64>{} << QStringLiteral("mixed.txt");
    // Picked presses in the order picked, a missing one left out.
    QTest::newRow("csv, picked") << LogExport::Format::Csv << std::vector<qint64>{7, 2, 99, 4}
                                 << QStringLiteral("picked.csv");
    QTest::newRow("text, picked") << LogExport::Format::Text << std::vector<qint64>{7, 2, 99, 4}
                                  << QStringLiteral("picked.txt");
}

void LogExportTest::writesTheFilesItAlwaysWrote() {
    QFETCH(LogExport::Format, format);
    QFETCH(std::vector<qint64>, ids);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("rolls.sqlite"));
    makeMixedLog(log);
    const QString file = dir.filePath(expected);
    // runHere() does the work in this thread and returns whether the file was written, so the file
    // can be read on the next line.
    QVERIFY(ExportJob(log, file, format, ids).runHere());
    const QByteArray written = contentsOf(file);
    QByteArray wanted = contentsOf(QStringLiteral(KESTROVANE_EXPORTS "/") + expected);
    // A missing stored file would come back empty. Checking here gives a plain failure instead of
    // a long difference.
    QVERIFY(!wanted.isEmpty());
    // The files were written in UTC and the C locale: the times shown are the test's own.
    for (const Row& row : mixedRows()) {
        // Each time in the stored file is swapped for the one PressText gives on this machine. The
        // rows' times differ by at least a second, so a replacement touches its own row, and the
        // ISO times of the CSV have another shape and stay.
        const QDateTime at = QDateTime::fromString(QString::fromUtf8(row.at), Qt::ISODateWithMs);
        const QString shown = QLocale::c().toString(at.date(), QLocale::ShortFormat) + u' ' +
                              at.time().toString(QStringLiteral("HH:mm:ss"));
        wanted.replace(shown.toUtf8(), PressText::time(at).toUtf8());
    }
    QCOMPARE(written, wanted);
}

void LogExportTest::writesTheLargestPressWhole_data() {
    QTest::addColumn<LogExport::Format>("format");
    QTest::newRow("csv") << LogExport::Format::Csv;
    QTest::newRow("text") << LogExport::Format::Text;
}

void LogExportTest::writesTheLargestPressWhole() {
    QFETCH(LogExport::Format, format);
    const LargestPress largest;
    bool whole = false;
    // Never told to stop, write() must report that it finished the press.
    const QString text = written(
        largest.packed, format, [] { return true; }, &whole);
    QVERIFY(whole);
    // Half a million characters of dice, written a chunk at a time, none lost or doubled.
    if (format == LogExport::Format::Csv) {
        // The commas on both sides show that the dice fill a cell by themselves. The text holds no
        // comma, quote or line break, so the cell is not quoted and can be looked for as it is.
        const QString cell = u',' + largest.diceText(false) + u',';
        QVERIFY(text.startsWith(QStringLiteral("1,2026-12-24T18:00:00.000Z,basic,")));
        QCOMPARE(text.count(cell), 1);
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    } else {
        // Two line ends in all: one for the line that describes the press and one for the line of
        // dice, however long that is.
        QVERIFY(text.endsWith(u'\n' + QStringLiteral("  ") + largest.diceText(true) + u'\n'));
        QCOMPARE(text.count(u'\n'), 2);
    }
}

void LogExportTest::stopsAPressWithinAChunkOfItsDice_data() {
    // The same two formats serve both tests.
    writesTheLargestPressWhole_data();
}

void LogExportTest::stopsAPressWithinAChunkOfItsDice() {
    QFETCH(LogExport::Format, format);
    const LargestPress largest;
    const qsizetype whole = written(largest.packed, format, [] { return true; }).size();
    // The callback says yes the first time and no the second. That asked stays at 2 shows that a
    // refusal is final and the writer does not ask again.
    int asked = 0;
    bool ended = true;
    const QString text = written(
        largest.packed, format, [&asked] { return ++asked < 2; }, &ended);
    QVERIFY(!ended);
    QCOMPARE(asked, 2);
    // Asked after its first chunk, it wrote no more.
    QVERIFY2(text.size() < whole / 8, qPrintable(QString::number(text.size())));
}

void LogExportTest::exportsALogOfTheLargestPressesInBoundedMemory_data() {
    QTest::addColumn<bool>("picked");
    QTest::newRow("the whole log") << false;
    QTest::newRow("every press picked") << true;
}

void LogExportTest::exportsALogOfTheLargestPressesInBoundedMemory() {
    QFETCH(bool, picked);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer keeps freed memory aside: a peak means nothing under it");
#endif
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("rolls.sqlite"));
    constexpr int Presses = 128; // 32 MiB of dice, 256 MiB as numbers
    QVERIFY(biglog::fill(log, Presses));
    const QString file = dir.filePath(QStringLiteral("log.csv"));
    // The reset comes after the log has been filled, so that the memory used for filling it does
    // not count towards the peak of the export.
    if (!resetPeakMemory() || statusMiB("VmHWM:") == 0) {
        QSKIP("this system cannot tell a process's peak memory from a moment on");
    }
    std::vector<qint64> ids;
    // When nothing is picked the loop does not run and the empty list exports the whole log.
    // Picked, the ids run from 1 to 128.
    for (qint64 id = 1; picked && id <= Presses; ++id) {
        ids.push_back(id);
    }
    // What is resident now is taken as the floor. The peak is read right after the export, before
    // the CSV is opened for counting.
    const double before = statusMiB("VmRSS:");
    QVERIFY(ExportJob(log, file, LogExport::Format::Csv, ids).runHere());
    const double growth = statusMiB("VmHWM:") - before;
    qInfo("peak memory above the start: %.1f MiB for %d of the largest presses", growth, Presses);
    // A few MiB of dice at a time, never the log's 32 MiB whole, nor their numbers.
    QVERIFY2(growth < 16, qPrintable(QString::number(growth)));
    // The file is read a line at a time and lines ending in CR LF are counted: one for the header
    // and one for each press.
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    qint64 lines = 0;
    while (!csv.atEnd()) {
        lines += csv.readLine().endsWith("\r\n") ? 1 : 0;
    }
    QCOMPARE(lines, Presses + 1);
}

void LogExportTest::aCancelledExportEndsAndLeavesTheFileAsItWas() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("rolls.sqlite"));
    QVERIFY(biglog::fill(log, 128));
    const QString file = dir.filePath(QStringLiteral("log.csv"));
    {
        QFile earlier(file);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier export\n");
    }
    // Lists the export and whatever lies beside it under a name that starts the same, hidden files
    // included, so a temporary file left behind would show.
    const auto exports = [&dir] {
        return QDir(dir.path()).entryList({QStringLiteral("log.csv*")}, QDir::Files | QDir::Hidden);
    };
    const QStringList before = exports();
    // The spy is connected before start(), so the signal cannot be missed. It arrives through the
    // event loop that finished.wait() runs.
    ExportJob job(log, file, LogExport::Format::Csv, {});
    QSignalSpy finished(&job, &ExportJob::finished);
    job.start();
    job.cancel();
    // Half a second of work at the least, had it gone on.
    QVERIFY(finished.wait(10000));
    // The first argument says whether a file was written, the second is the message for the
    // player.
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(finished.first().at(1).toString(),
             QStringLiteral("The export was cancelled; no file was written."));
    QCOMPARE(contentsOf(file), QByteArray("an earlier export\n"));
    QCOMPARE(exports(), before);

    // Asked before it began, it stops in its first press and reads no more of the log.
    ExportJob early(log, file, LogExport::Format::Csv, {});
    // Cancelled before it runs, the job has to notice on its first question. Events are processed
    // before the count is checked, since a progress signal still queued would not have been
    // counted.
    QSignalSpy progressed(&early, &ExportJob::progressed);
    early.cancel();
    QVERIFY(!early.runHere());
    QCoreApplication::processEvents();
    QCOMPARE(progressed.size(), 0);
    QCOMPARE(exports(), before);
}

void LogExportTest::aFullDiskIsSaidToBeFull() {
#ifndef Q_OS_LINUX
    QSKIP("a file system of the test's own is mounted in a Linux user namespace");
#else
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("rolls.sqlite"));
    QVERIFY(biglog::fill(log, 64)); // four batches, some 40 MB as CSV
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    // A 1 MiB file system, seen by the exporter alone; gone when it ends.
    QProcess exporter;
    // A new user namespace with this user mapped to root allows the mount, and a mount namespace
    // keeps it out of sight elsewhere. The "sh" after the script is its $0, so $1 is the disk, $2
    // the exporter and $3 the log. exec puts the exporter in the shell's place, so the exit code
    // is the exporter's own.
    exporter.start(QStringLiteral("unshare"),
                   {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("mount -t tmpfs -o size=1m kestrovane \"$1\" || exit 77; "
                                   "echo mounted; exec \"$2\" \"$3\" \"$1/log.csv\""),
                    QStringLiteral("sh"), disk, QStringLiteral(ROLLLOG_EXPORTER), log});
    if (!exporter.waitForFinished(60000) || exporter.exitStatus() != QProcess::NormalExit) {
        QSKIP("unshare could not be run here");
    }
    const QStringList said =
        QString::fromLocal8Bit(exporter.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The word is printed after the mount succeeded. Without it nothing was exported to the small
    // disk, and the test is skipped, not failed.
    if (said.value(0) != QStringLiteral("mounted")) {
        QSKIP(qPrintable(QStringLiteral("no user namespace to mount a small file system in: ") +
                         QString::fromLocal8Bit(exporter.readAllStandardError())));
    }
    // The exporter ends with 1 when an export was tried and not written, and with 2 when its
    // arguments are wrong.
    QCOMPARE(exporter.exitCode(), 1);
    QCOMPARE(said.value(1), QStringLiteral("The roll log could not be written to %1/log.csv: "
                                           "the disk is full.")
                                .arg(disk));
    // It stopped in the first batch, and left nothing on the full disk.
    QCOMPARE(said.value(2), QStringLiteral("0 batches"));
    // After the batches the exporter prints a line for each file in the folder. Three lines,
    // "mounted", the message and the batches, mean that the folder was empty.
    QCOMPARE(said.size(), 3);
#endif
}

QTEST_GUILESS_MAIN(LogExportTest)
#include "LogExportTest.moc"
