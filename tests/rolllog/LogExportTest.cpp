#include "LogExport.h"
#include "DiceBlob.h"
#include "PressFacts.h"
#include "RollLog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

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
    std::vector<LoggedDice> dice;
    const char* shownEntries = nullptr;
    const char* shownResult = nullptr;
};

QString labelsOf(const std::vector<LoggedDice>& groups) {
    QStringList labels;
    for (const LoggedDice& group : groups) {
        labels << group.label;
    }
    // Never NULL: the column is NOT NULL, and a window's one list has no label.
    const QString joined = labels.join(u'\n');
    return joined.isNull() ? QStringLiteral("") : joined;
}

QByteArray blobOf(const std::vector<LoggedDice>& groups) {
    std::vector<DiceGroup> lists;
    for (const LoggedDice& group : groups) {
        lists.push_back({group.label, group.dice});
    }
    return diceblob::encode(lists);
}

void makeMixedLog(const QString& path) {
    {
        // The file and its tables as the program makes them; its one press is replaced.
        RollLog log(path);
        log.setKeepWait(std::chrono::seconds(30));
        const dice::Results one{1};
        PressRecord press;
        press.window = QLatin1StringView(presskeys::Basic);
        press.entries = pressfacts::basicEntries(1, 4);
        press.outcome = pressfacts::successOutcome(0);
        press.dice = {{QString(), one}};
        QVERIFY(log.record(press));
    }
    const std::vector<Row> rows{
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
    const QString name = QStringLiteral("fixture");
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("DELETE FROM press")));
        for (const Row& row : rows) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "INSERT INTO press (at, window, test, entries, outcome, all_ones, reroll_of, "
                "labels, dice, shown_entries, shown_result) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?)"));
            for (const QVariant& value : std::initializer_list<QVariant>{
                     QString::fromUtf8(row.at), QString::fromUtf8(row.window),
                     QString::fromUtf8(row.test), QString::fromUtf8(row.entries),
                     QString::fromUtf8(row.outcome), row.ones ? 1 : 0,
                     row.rerollOf ? QVariant(row.rerollOf) : QVariant(QMetaType(QMetaType::Int)),
                     labelsOf(row.dice), blobOf(row.dice),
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

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class LogExportTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheFilesItAlwaysWrote_data();
    void writesTheFilesItAlwaysWrote();
};

void LogExportTest::writesTheFilesItAlwaysWrote_data() {
    QTest::addColumn<LogExport::Format>("format");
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
    QVERIFY(ExportJob(log, file, format, ids).runHere());
    const QByteArray written = contentsOf(file);
    const QByteArray wanted = contentsOf(QStringLiteral(KESTROVANE_EXPORTS "/") + expected);
    QVERIFY(!wanted.isEmpty());
    QCOMPARE(written, wanted);
}

QTEST_GUILESS_MAIN(LogExportTest)
#include "LogExportTest.moc"
