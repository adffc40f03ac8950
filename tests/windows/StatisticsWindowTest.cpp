// The Statistics window over a log its presses were rolled into by a real roll window, with
// known dice: the figures it shows, the choice they follow, a press kept while it is open.
#include "statistics/StatisticsWindow.h"
#include "RollLog.h"
#include "ScriptedSource.h"
#include "WindowTesting.h"
#include "basic/BasicWindow.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A Basic window whose presses are kept in a log of its own, from an empty profile.
struct Rolled {
    QTemporaryDir dir;
    RollLog log{dir.filePath(QStringLiteral("rolls.sqlite"))};
    ScriptedSource source;
    BasicWindow basic{source};

    Rolled() {
        log.setKeepWait(std::chrono::seconds(30));
        QObject::connect(&basic, &RollWindow::pressRolled, &log,
                         [this](const PressRecord& press) { log.record(press); });
    }
    // Rolls dice against target 3, each die's first face as given (a 6 rolls on).
    void press(int dice, std::initializer_list<int> faces) {
        child<QLineEdit>(&basic, "txtNumDice")->setText(QString::number(dice));
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("3"));
        source.faces(6, faces);
        rollButton(&basic)->click();
    }
};

QString cell(const QWidget& window, int row, int column) {
    const auto* item = child<QTableWidget>(&window, "tblFaces")->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

class StatisticsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { appearance::apply(*qApp); }

    // Two presses of four dice against 3: 2 and 4 successes where each die succeeds with 2/3.
    // Fewer than 6 of 8 has the chance 1 - 3072/6561 = 53.18%.
    void theFiguresAreThoseOfTheDiceRolled() {
        Rolled rolled;
        rolled.press(4, {6, 3, 1, 5, 2});
        rolled.press(4, {4, 4, 4, 4});
        StatisticsWindow window(rolled.log);
        window.show();
        QCOMPARE(window.objectName(), QStringLiteral("frmStatistics"));
        auto* successes = child<QLabel>(&window, "lblSuccesses");
        QTRY_COMPARE(successes->text(),
                     QStringLiteral("6 successes where 5.3 were expected: luckier than 53.2% of "
                                    "evenings with these rolls."));
        QCOMPARE(successes->accessibleName(), successes->text());
        QCOMPARE(child<QLabel>(&window, "lblPicked")->text(),
                 QStringLiteral("2 presses looked at."));
        // The open-ended six is counted by its first roll.
        QCOMPARE(cell(window, 0, 0), QStringLiteral("d6"));
        QCOMPARE(cell(window, 0, 1), QStringLiteral("8"));
        QCOMPARE(cell(window, 0, 2), QStringLiteral("1: 1, 2: 1, 3: 0, 4: 4, 5: 1, 6: 1"));
        QCOMPARE(cell(window, 0, 5), QStringLiteral("Too few rolls to tell yet."));
        QCOMPARE(child<QTableWidget>(&window, "tblFaces")
                     ->item(0, 2)
                     ->data(Qt::AccessibleTextRole)
                     .toString(),
                 QStringLiteral("d6, Faces: 1: 1, 2: 1, 3: 0, 4: 4, 5: 1, 6: 1"));

        // The line of luck after each press, with the band of 1.645 standard deviations.
        const auto* line = child<QTableWidget>(&window, "tblLuckLine");
        QCOMPARE(line->rowCount(), 2);
        const auto lineCell = [line](int row, int column) {
            return line->item(row, column)->text();
        };
        QCOMPARE((QStringList{lineCell(0, 0), lineCell(0, 1), lineCell(0, 2)}),
                 (QStringList{"1", "-0.7", "± 1.6"}));
        QCOMPARE((QStringList{lineCell(1, 0), lineCell(1, 1), lineCell(1, 2)}),
                 (QStringList{"2", "0.7", "± 2.2"}));
        // The bars of the d6's faces, beside the one of each that equal chances expect.
        auto* bars = qobject_cast<QBarSeries*>(
            child<QChartView>(&window, "chtFaces")->chart()->series().value(0));
        QVERIFY(bars && bars->count() == 2);
        QList<qreal> counts;
        for (int face = 0; face < 6; ++face) {
            counts << bars->barSets()[0]->at(face);
        }
        QCOMPARE(counts, (QList<qreal>{1, 1, 0, 4, 1, 1}));
        QCOMPARE(bars->barSets()[1]->at(0), 8.0 / 6);
        if (!qEnvironmentVariableIsEmpty("KESTROVANE_SCREENSHOT")) {
            child<QTabWidget>(&window, "tabStatistics")->setCurrentIndex(1);
            window.grab().save(qEnvironmentVariable("KESTROVANE_SCREENSHOT"));
            child<QTabWidget>(&window, "tabStatistics")->setCurrentIndex(0);
        }
        // It fits a screen of 1366 × 768 at a scale of 1.5, with room for a title bar.
        QVERIFY(window.minimumSizeHint().width() <= 1366 / 1.5);
        QVERIFY(window.minimumSizeHint().height() <= 768 / 1.5 - 40);

        // A press kept while the window is open joins its figures: 6 of 9, fewer 34.97%.
        rolled.press(1, {1});
        QTRY_COMPARE(successes->text(),
                     QStringLiteral("6 successes where 6.0 were expected: luckier than 35.0% of "
                                    "evenings with these rolls."));
        QCOMPARE(child<QLabel>(&window, "lblPicked")->text(),
                 QStringLiteral("3 presses looked at."));

        // The same figures as CSV, in C numbers: chi-square (0.25 × 4 + 2.25 + 6.25) / 1.5.
        QSignalSpy exported(&window, &StatisticsWindow::exported);
        const QString csvPath = rolled.dir.filePath(QStringLiteral("figures.csv"));
        window.exportTo(csvPath);
        QTRY_COMPARE(exported.size(), 1);
        QCOMPARE(exported.front().value(1).toString(), QString());
        QCOMPARE(child<QLabel>(&window, "lblExported")->text(),
                 QStringLiteral("The figures were written to %1.").arg(csvPath));
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = csv.readAll().split('\n');
        QCOMPARE(rows.mid(0, 4), (QList<QByteArray>{"what,die,face,rolled,expected,chance\r",
                                                    "successes,,,6,6,0.3496926282\r",
                                                    "face,d6,1,2,1.5,\r", "face,d6,2,1,1.5,\r"}));
        QVERIFY(rows.value(8).startsWith("chi-square,d6,,6.333333333,,0."));
        // A file that cannot be written is said so, with why.
        window.exportTo(rolled.dir.filePath(QStringLiteral("no/such/folder/figures.csv")));
        QTRY_COMPARE(exported.size(), 2);
        QVERIFY(!exported.back().value(1).toString().isEmpty());
        QVERIFY(child<QLabel>(&window, "lblExported")
                    ->text()
                    .startsWith(QStringLiteral("The figures could not be written to")));

        child<QPushButton>(&window, "cmdCopy")->click();
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(copied.value(1), successes->text());
        QVERIFY(copied.value(3).startsWith(QStringLiteral("d6: 1: 2, 2: 1, 3: 0, 4: 4")));
    }

    // A log of 32768 presses is read in batches off the GUI thread: the progress bar moves and
    // the GUI thread goes on handling its events while the figures are worked out.
    void aBigLogIsReadWithProgressWhileTheWindowAnswers() {
        Rolled rolled;
        rolled.press(4, {5, 5, 1, 2});
        constexpr int Presses = 32768;
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
            db.setDatabaseName(rolled.log.path());
            QVERIFY(db.open());
            for (int held = 1; held < Presses; held *= 2) {
                QSqlQuery copy(db);
                QVERIFY(copy.exec(QStringLiteral(
                    "INSERT INTO press (at, window, test, entries, outcome, all_ones, labels, "
                    "dice) SELECT at, window, test, entries, outcome, all_ones, labels, dice "
                    "FROM press ORDER BY id")));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("copy"));

        int turns = 0;
        QTimer turn;
        connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
        turn.start(0);
        StatisticsWindow window(rolled.log);
        window.show();
        auto* progress = child<QProgressBar>(&window, "prgReading");
        QList<int> shown;
        connect(progress, &QProgressBar::valueChanged, [&shown](int value) { shown << value; });
        auto* picked = child<QLabel>(&window, "lblPicked");
        QTRY_COMPARE_WITH_TIMEOUT(picked->text(), QStringLiteral("32,768 presses looked at."),
                                  60000);
        QVERIFY(std::any_of(shown.begin(), shown.end(),
                            [](int value) { return value > 0 && value < 1000; }));
        QVERIFY2(turns > shown.size(), qPrintable(QString::number(turns)));
        // 65536 successes where 87381.3 were expected: certain of nothing, said as below 0.1%.
        QCOMPARE(child<QLabel>(&window, "lblSuccesses")->text(),
                 QStringLiteral("65,536 successes where 87,381.3 were expected: luckier than < "
                                "0.1% of evenings with these rolls."));
        QVERIFY(progress->isHidden());
    }

    // Each choice narrows the presses looked at, and the figures follow it.
    void theFiguresFollowTheChoice() {
        Rolled rolled;
        rolled.press(2, {5, 5});
        StatisticsWindow window(rolled.log);
        window.show();
        auto* picked = child<QLabel>(&window, "lblPicked");
        QTRY_COMPARE(picked->text(), QStringLiteral("1 press looked at."));
        auto* windows = child<QComboBox>(&window, "cboWindow");
        QCOMPARE(windows->count(), 2);
        QCOMPARE(windows->itemData(1).toString(), QStringLiteral("basic"));

        // Dates that end before today's press pick nothing; a range with today picks it.
        auto* from = child<QDateEdit>(&window, "dtpFrom");
        auto* to = child<QDateEdit>(&window, "dtpTo");
        to->setDate(QDate::currentDate().addDays(-1));
        child<QRadioButton>(&window, "optDates")->setChecked(true);
        QTRY_COMPARE(picked->text(), QStringLiteral("0 presses looked at."));
        QCOMPARE(child<QLabel>(&window, "lblSuccesses")->text(),
                 QStringLiteral("No press against a target is among these presses."));
        from->setDate(QDate::currentDate());
        to->setDate(QDate::currentDate());
        QTRY_COMPARE(picked->text(), QStringLiteral("1 press looked at."));

        // A character the log does not hold picks nothing; the window's own picks it again.
        child<QRadioButton>(&window, "optEverything")->setChecked(true);
        auto* characters = child<QComboBox>(&window, "cboCharacter");
        QCOMPARE(characters->count(), 1);
        windows->setCurrentIndex(1);
        QTRY_COMPARE(picked->text(), QStringLiteral("1 press looked at."));
        QCOMPARE(windows->currentData().toString(), QStringLiteral("basic"));
        QCOMPARE(window.pick().window, QStringLiteral("basic"));
        QCOMPARE(window.pick().span, statistics::PressPick::Span::Everything);
    }
    // A control beside its label is read by the label's words: a name of its own that says
    // something else is read after them ("to To").
    void eachLabelledControlIsReadByItsLabel() {
        Rolled rolled;
        rolled.press(2, {5, 5});
        StatisticsWindow window(rolled.log);
        const auto labels = window.findChildren<QLabel*>();
        int labelled = 0;
        for (const QLabel* label : labels) {
            if (label->buddy() == nullptr) {
                continue;
            }
            ++labelled;
            QString words = label->text().remove(QLatin1Char('&'));
            if (words.endsWith(QLatin1Char(':'))) {
                words.chop(1);
            }
            const QString own = label->buddy()->accessibleName();
            const QString read =
                label->accessibleName().isEmpty() ? words : label->accessibleName();
            QVERIFY2(own.isEmpty() || own == read,
                     qPrintable(label->objectName() + QStringLiteral(": ") + own));
        }
        QCOMPARE(labelled, 7);

        // A picker is read with what it shows, and again as it changes.
        window.show();
        auto* kind = child<QComboBox>(&window, "cboDie");
        QTRY_COMPARE(kind->accessibleName(), QStringLiteral("Kind of die: d6"));
        QCOMPARE(child<QLabel>(&window, "lblDie")->accessibleName(), kind->accessibleName());
        auto* windows = child<QComboBox>(&window, "cboWindow");
        QTRY_COMPARE(windows->count(), 2);
        QCOMPARE(windows->accessibleName(), QStringLiteral("Window: All windows"));
        windows->setCurrentIndex(1);
        QCOMPARE(child<QLabel>(&window, "lblWindow")->accessibleName(),
                 QStringLiteral("Window: ") + windows->itemText(1));
    }
    // Arrows move within a table and Tab leaves it: a table that keeps Tab traps a player who
    // walks the window by keys before its last cell.
    void tabLeavesEachTable() {
        Rolled rolled;
        rolled.press(4, {6, 3, 1, 5, 2});
        rolled.press(4, {4, 4, 2, 6, 5});
        StatisticsWindow window(rolled.log);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const struct {
            const char* table;
            int page;
            const char* next;
        } tables[] = {{"tblFaces", 0, "lblFairNote"}, {"tblLuckLine", 1, "cboDie"}};
        for (const auto& each : tables) {
            auto* table = child<QTableWidget>(&window, each.table);
            QTRY_VERIFY(table->rowCount() > 0);
            child<QTabWidget>(&window, "tabStatistics")->setCurrentIndex(each.page);
            table->setFocus();
            table->setCurrentCell(0, 0);
            QTest::keyClick(table, Qt::Key_Tab);
            QVERIFY2(window.focusWidget() != nullptr &&
                         window.focusWidget()->objectName() == QLatin1String(each.next),
                     each.table);
        }
    }
    // A row of the table of luck is read without its headers: each cell names its press and
    // its column.
    void eachFigureOfLuckIsReadWithItsPress() {
        Rolled rolled;
        rolled.press(4, {6, 3, 1, 5, 2});
        rolled.press(4, {4, 4, 2, 6, 5});
        StatisticsWindow window(rolled.log);
        window.show();
        auto* table = child<QTableWidget>(&window, "tblLuckLine");
        QTRY_COMPARE(table->rowCount(), 2);
        const QStringList starts{QStringLiteral("Press 2"),
                                 QStringLiteral("Press 2, Successes less expected: "),
                                 QStringLiteral("Press 2, 90% of evenings within: ")};
        for (int column = 0; column < 3; ++column) {
            const QTableWidgetItem* item = table->item(1, column);
            const QString read = item->data(Qt::AccessibleTextRole).toString();
            QVERIFY2(read.startsWith(starts[column]) && read.endsWith(item->text()),
                     qPrintable(read));
        }
    }
};

QTEST_MAIN(StatisticsWindowTest)
#include "StatisticsWindowTest.moc"
