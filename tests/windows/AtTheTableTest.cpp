// What the roll windows offer beyond their design: each press told of before it is shown,
// every die a 1 said as such, the failures rolled again, each open-ended die's story, the odds
// and the roll log.
#include "RollLog.h"
#include "RollWindows.h"
#include "ScriptedSource.h"
#include "WindowTesting.h"
#include "basic/BasicWindow.h"
#include "odds/OddsWindow.h"
#include "rolllog/RollLogWindow.h"
#include "testroll/TestRollWindow.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Every press a window told of, with what the window showed at that moment.
struct Told {
    PressRecord press;
    std::vector<dice::Results> dice;
    QString summaryShown;
    int linesShown = 0;
};

std::vector<Told>* listen(RollWindow& window, const char* summaryLabel, const char* listName) {
    auto* told = new std::vector<Told>();
    QObject::connect(&window, &QObject::destroyed, [told] { delete told; });
    QObject::connect(&window, &RollWindow::pressRolled, &window,
                     [told, &window, summaryLabel, listName](const PressRecord& press) {
                         Told t{press,
                                {},
                                child<QLabel>(&window, summaryLabel)->text(),
                                child<ResultList>(&window, listName)->count()};
                         for (const DiceGroup& group : press.dice) {
                             t.dice.emplace_back(group.dice.begin(), group.dice.end());
                         }
                         told->push_back(std::move(t));
                     });
    return told;
}

QString announced(RollWindow& window) {
    return rollButton(&window)->accessibleDescription();
}

QAction* action(RollWindow& window, const char* name) {
    return child<QAction>(&window, name);
}

} // namespace

class AtTheTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { appearance::apply(*qApp); }

    void aPressIsToldOfBeforeItIsShown() {
        ScriptedSource source;
        source.faces(6, {6, 3, 1, 5, 2});
        BasicWindow basic(source);
        basic.show();
        auto* told = listen(basic, "lblShowNumSuc", "lstDiceList");
        rollButton(&basic)->click();
        QCOMPARE(told->size(), 1u);
        const Told& press = told->front();
        QCOMPARE(press.summaryShown, QString());
        QCOMPARE(press.linesShown, 0);
        QCOMPARE(press.press.window, QStringLiteral("Basic Shadowrun Rolls"));
        QCOMPARE(press.press.entries, QStringLiteral("Dice 4, target 3"));
        QCOMPARE(press.press.result, QStringLiteral("2 successes"));
        QCOMPARE(press.dice, (std::vector<dice::Results>{{9, 1, 5, 2}}));
        QVERIFY(!press.press.everyOneAOne && !press.press.reroll);
    }

    void theSpecialWindowTellsItsTestAndBothSides() {
        ScriptedSource source;
        source.faces(6, {4, 2, 5});
        TestRollWindow special(source);
        special.show();
        auto* told = listen(special, "lblResults", "lstList1");
        child<QLineEdit>(&special, "txtOppossed1")->setText(QStringLiteral("2"));
        child<QLineEdit>(&special, "txtOppossed2")->setText(QStringLiteral("1"));
        rollButton(&special)->click();
        QCOMPARE(told->size(), 1u);
        QCOMPARE(told->front().press.test, QStringLiteral("Opposed Test"));
        QCOMPARE(told->front().press.entries, QStringLiteral("Attribute 1: 2, attribute 2: 1"));
        QCOMPARE(told->front().press.dice.size(), 2u);
        QCOMPARE(told->front().press.dice[1].label, QStringLiteral("Character 2"));
        QCOMPARE(told->front().dice, (std::vector<dice::Results>{{4, 2}, {5}}));
    }

    void everyDieAOneIsSaidAsSuch() {
        ScriptedSource source;
        source.faces(6, {1, 1, 1, 1});
        BasicWindow basic(source);
        basic.show();
        auto* told = listen(basic, "lblShowNumSuc", "lstDiceList");
        rollButton(&basic)->click();
        QCOMPARE(announced(basic), QStringLiteral("4 dice, every one a 1"));
        QVERIFY(told->back().press.everyOneAOne);
        // What the player sees is as before.
        QCOMPARE(child<QLabel>(&basic, "lblShowNumSuc")->text(), QStringLiteral("0"));

        ScriptedSource ones;
        ones.faces(6, {1, 1});
        TestRollWindow special(ones);
        special.show();
        child<QRadioButton>(&special, "optSuccess")->click();
        child<QLineEdit>(&special, "txtSuccessDice")->setText(QStringLiteral("2"));
        child<QLineEdit>(&special, "txtSuccessTarget")->setText(QStringLiteral("4"));
        rollButton(&special)->click();
        QCOMPARE(announced(special), QStringLiteral("Total successes: 0, every one a 1"));
        QCOMPARE(child<QLabel>(&special, "lblResults")->text(),
                 QStringLiteral("Total successes: 0"));
    }

    void reRollingTheFailuresKeepsTheSuccessesInTheirPlaces() {
        ScriptedSource source;
        // The press: 2, 6 + 4, 1, 5 against 5; then the two failures again: 6 + 1, 3.
        source.faces(6, {2, 6, 4, 1, 5, 6, 1, 3});
        BasicWindow basic(source);
        basic.show();
        auto* told = listen(basic, "lblShowNumSuc", "lstDiceList");
        QAction* reroll = action(basic, "actRerollFailures");
        QVERIFY(!reroll->isEnabled());
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("5"));
        rollButton(&basic)->click();
        QVERIFY(reroll->isEnabled());
        // The target typed after the press is not the press's.
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("2"));
        reroll->trigger();
        auto* list = child<ResultList>(&basic, "lstDiceList");
        QCOMPARE(lines(list), (QStringList{"7", "10", "3", "5"}));
        QCOMPARE(child<QLabel>(&basic, "lblShowNumSuc")->text(), QStringLiteral("3"));
        QCOMPARE(announced(basic), QStringLiteral("4 dice, 3 successes"));
        QCOMPARE(source.reseeds(), 2);
        QVERIFY(told->back().press.reroll);
        QCOMPARE(told->back().press.entries, QStringLiteral("Dice 4, target 5"));
        // One failure is left to roll again; Clear All ends it.
        QVERIFY(reroll->isEnabled());
        basic.findChild<QAction*>(QStringLiteral("mnuClear"))->trigger();
        QVERIFY(!reroll->isEnabled());
    }

    void onlyTheSuccessTestReRollsInTheSpecialWindow() {
        ScriptedSource source;
        source.faces(6, {1, 5, 4, 2, 2});
        TestRollWindow special(source);
        special.show();
        QAction* reroll = action(special, "actRerollFailures");
        child<QLineEdit>(&special, "txtOppossed1")->setText(QStringLiteral("1"));
        child<QLineEdit>(&special, "txtOppossed2")->setText(QStringLiteral("1"));
        rollButton(&special)->click();
        QVERIFY(!reroll->isEnabled());
        child<QRadioButton>(&special, "optSuccess")->click();
        child<QLineEdit>(&special, "txtSuccessDice")->setText(QStringLiteral("2"));
        child<QLineEdit>(&special, "txtSuccessTarget")->setText(QStringLiteral("3"));
        rollButton(&special)->click();
        QVERIFY(reroll->isEnabled());
        reroll->trigger();
        QCOMPARE(lines(child<ResultList>(&special, "lstList1")), (QStringList{"4", "2"}));
        QCOMPARE(child<QLabel>(&special, "lblResults")->text(),
                 QStringLiteral("Total successes: 1"));
        // Another test empties the lists, and with them what could be rolled again.
        child<QRadioButton>(&special, "optOpen")->click();
        QVERIFY(!reroll->isEnabled());
    }

    void anOpenEndedDieTellsHowItReachedItsResult() {
        ScriptedSource source;
        source.faces(6, {6, 6, 3, 4}).faces(100, {100, 1});
        BasicWindow basic(source);
        basic.show();
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("2"));
        rollButton(&basic)->click();
        auto* list = child<ResultList>(&basic, "lstDiceList");
        const QAbstractItemModel* model = list->model();
        QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("15 = 6 + 6 + 3"));
        QVERIFY(!model->index(1, 0).data(Qt::ToolTipRole).isValid());
        QAccessibleInterface* lines = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(lines->child(0)->text(QAccessible::Description), QStringLiteral("15 = 6 + 6 + 3"));
        QCOMPARE(lines->child(1)->text(QAccessible::Description), QString());

        ScriptedSource hundred;
        hundred.faces(100, {100, 1});
        std::unique_ptr<RollWindow> normal(createRollWindow(RollWindowKind::Normal, hundred));
        normal->show();
        child<QLineEdit>(normal.get(), "txt100")->setText(QStringLiteral("1"));
        child<QCheckBox>(normal.get(), "chkReroll")->setChecked(true);
        rollButton(normal.get())->click();
        QCOMPARE(child<ResultList>(normal.get(), "List100")->lineStory(0),
                 QStringLiteral("101 = 100 + 1"));
    }

    void theListsOfferTheLogAndTheOddsWithTheirKeys_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("offered");
        const QStringList all{"Copy",           "Select All", "",
                              "Roll Log\u2026", "Odds\u2026", "Re-roll Failures"};
        QTest::newRow("Basic") << int(RollWindowKind::Basic) << all;
        QTest::newRow("Special") << int(RollWindowKind::Special) << all;
        QTest::newRow("Normal") << int(RollWindowKind::Normal) << all.mid(0, 4);
    }

    void theListsOfferTheLogAndTheOddsWithTheirKeys() {
        QFETCH(int, kind);
        QFETCH(QStringList, offered);
        ScriptedSource source;
        std::unique_ptr<RollWindow> window(createRollWindow(RollWindowKind(kind), source));
        window->show();
        for (const ResultList* list : window->findChildren<ResultList*>()) {
            QStringList texts;
            for (const QAction* a : list->actions()) {
                texts << a->text();
            }
            QCOMPARE(texts, offered);
        }
        QCOMPARE(action(*window, "actRollLog")->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        QCOMPARE(action(*window, "actOdds")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(action(*window, "actRerollFailures")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+R")));
        // No menu of the design gained an entry.
        for (const QAction* menu : window->menuBar()->actions()) {
            QVERIFY(!menu->objectName().startsWith(QStringLiteral("act")));
            for (const QAction* entry :
                 menu->menu() ? menu->menu()->actions() : QList<QAction*>{}) {
                QVERIFY(!entry->objectName().startsWith(QStringLiteral("act")));
            }
        }
        QSignalSpy log(window.get(), &RollWindow::logRequested);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(log.size(), 1);
        // From an entry box too, which takes most keys itself.
        QLineEdit* entry = window->findChildren<QLineEdit*>().constFirst();
        entry->setEnabled(true);
        entry->setFocus();
        QSignalSpy odds(window.get(), &RollWindow::oddsRequested);
        for (const Qt::Key k : {Qt::Key_L, Qt::Key_O, Qt::Key_R}) {
            QTest::keyClick(entry, k, Qt::ControlModifier);
        }
        QCOMPARE(log.size(), 2);
        QCOMPARE(odds.size(), offered.size() > 4 ? 1 : 0);
    }

    void theOddsFollowTheEntriesAsTheyAreTyped() {
        ScriptedSource source;
        BasicWindow basic(source);
        basic.show();
        OddsWindow odds(basic);
        const OddsModel& figures = odds.figures();
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("1"));
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("7"));
        QCOMPARE(figures.rowCount(), 2);
        QCOMPARE(figures.index(1, 1).data().toString(), QStringLiteral("16.7%"));
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("6"));
        QCOMPARE(figures.index(1, 1).data().toString(), QStringLiteral("16.7%"));
        QCOMPARE(figures.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Successes"));
        // A screen reader on the table hears the summary too.
        QCOMPARE(child<QWidget>(&odds, "tblOdds")->accessibleDescription(),
                 QStringLiteral("1 dice against target 6. Expected successes: 0.17. Every die a 1: "
                                "16.7%."));
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("x"));
        QCOMPARE(figures.rowCount(), 0);
        QVERIFY(!child<QWidget>(&odds, "chtOdds")->accessibleDescription().isEmpty());

        TestRollWindow special(source);
        special.show();
        OddsWindow contest(special);
        child<QRadioButton>(&special, "optInitative")->click();
        child<QLineEdit>(&special, "txtInitativeDice")->setText(QStringLiteral("32767"));
        QCOMPARE(contest.figures().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sum"));
        QCOMPARE(contest.figures().rowCount(), 5 * 32767 + 1);
        QVERIFY(child<QWidget>(&contest, "chtOdds")
                    ->accessibleDescription()
                    .contains(QStringLiteral("most likely")));
    }

    void percentages_data() {
        QTest::addColumn<double>("p");
        QTest::addColumn<bool>("possible");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one decimal") << 0.45149 << true << "45.1%";
        QTest::newRow("certain") << 1.0 << true << "100.0%";
        QTest::newRow("nearly certain") << 0.99951 << true << "> 99.9%";
        QTest::newRow("rare") << 0.0004 << true << "< 0.1%";
        QTest::newRow("too rare for a double") << 0.0 << true << "< 0.1%";
        QTest::newRow("impossible") << 0.0 << false << "0.0%";
        QTest::newRow("rounds up") << 0.0005 << true << "0.1%";
    }

    void percentages() {
        QFETCH(double, p);
        QFETCH(bool, possible);
        QFETCH(QString, shown);
        QCOMPARE(OddsModel::percent(p, possible), shown);
    }

    void theRollLogListsCopiesAndExportsThePresses() {
        QTemporaryDir dir;
        RollLog log(dir.filePath(QStringLiteral("rolls.sqlite")));
        ScriptedSource source;
        source.faces(6, {6, 2, 3, 4, 5, 1, 1});
        BasicWindow basic(source);
        connect(&basic, &RollWindow::pressRolled, &log,
                [&log](const PressRecord& press) { log.record(press); });
        rollButton(&basic)->click();
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("2"));
        rollButton(&basic)->click();

        RollLogWindow window(log);
        window.show();
        auto* presses = child<QTableView>(&window, "tblPresses");
        QCOMPARE(presses->model()->rowCount(), 2);
        QCOMPARE(presses->model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Result"));
        // Newest first, picked as the window opens, with its dice beside it.
        QCOMPARE(presses->model()->index(0, 2).data().toString(),
                 QStringLiteral("Dice 2, target 3"));
        QCOMPARE(presses->model()->index(0, 3).data().toString(),
                 QStringLiteral("0 successes (every one a 1)"));
        auto* dice = child<QTableView>(&window, "tblDice");
        QCOMPARE(dice->model()->rowCount(), 2);
        presses->selectRow(1);
        QCOMPARE(dice->model()->rowCount(), 4);
        QCOMPARE(dice->model()->index(0, 0).data().toString(), QStringLiteral("8"));

        // A press while the log is open joins it at the top.
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("1"));
        rollButton(&basic)->click();
        QCOMPARE(presses->model()->rowCount(), 3);
        QCOMPARE(presses->model()->index(0, 2).data().toString(),
                 QStringLiteral("Dice 1, target 3"));
        presses->selectRow(2);
        QCOMPARE(dice->model()->rowCount(), 4);

        presses->selectAll();
        QTest::keyClick(presses, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(copied.size(), 3);
        QVERIFY(copied[0].endsWith(
            QStringLiteral("\tBasic Shadowrun Rolls\tDice 4, target 3\t4 successes")));

        presses->clearSelection();
        presses->selectRow(1);
        const QString file = dir.filePath(QStringLiteral("picked.txt"));
        QVERIFY(window.exportTo(file, RollLog::Format::Text));
        QFile exported(file);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QByteArray text = exported.readAll();
        QVERIFY(text.contains("Dice 2, target 3") && !text.contains("Dice 4, target 3"));

        QVERIFY(window.statusText().contains(QStringLiteral("rolls.sqlite")));
        child<QCheckBox>(&window, "chkKeep")->setChecked(false);
        QVERIFY(!log.isKeeping());
        QCOMPARE(window.statusText(),
                 QStringLiteral("Presses are not being kept: the log is turned off."));
        QVERIFY(!RollLog::keepingSetting());
        child<QCheckBox>(&window, "chkKeep")->setChecked(true);
        QVERIFY(RollLog::keepingSetting());
    }

    void theRollLogSaysWhyPressesAreNotKept() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("data")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        RollLog log(dir.filePath(QStringLiteral("data/rolls.sqlite")));
        ScriptedSource source;
        BasicWindow basic(source);
        connect(&basic, &RollWindow::pressRolled, &log,
                [&log](const PressRecord& press) { log.record(press); });
        RollLogWindow window(log);
        rollButton(&basic)->click();
        // The roll happened all the same.
        QCOMPARE(child<ResultList>(&basic, "lstDiceList")->count(), 4);
        QVERIFY(window.statusText().startsWith(
            QStringLiteral("Presses are not being kept: the folder")));
        QCOMPARE(child<QLabel>(&window, "lblStatus")->text(), window.statusText());
    }
};

QTEST_MAIN(AtTheTableTest)
#include "AtTheTableTest.moc"
