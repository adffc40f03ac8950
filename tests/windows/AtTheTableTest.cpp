// What the roll windows offer beyond their design: each press told of before it is shown,
// every die a 1 said as such, the failures rolled again, each open-ended die's story, the odds
// and the roll log.
#include "LogReader.h"
#include "LogSettings.h"
#include "Odds.h"
#include "PressFacts.h"
#include "RollLog.h"
#include "RollWindows.h"
#include "ScriptedSource.h"
#include "WindowTesting.h"
#include "basic/BasicWindow.h"
#include "odds/OddsModel.h"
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
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Every press a window told of, with what the window showed at that moment.
struct Told {
    // The record as the signal delivered it. Tests compare the dice through the copies below.
    PressRecord press;
    // One vector for each dice group, in the order of the groups, holding its own copy of the
    // numbers.
    std::vector<dice::Results> dice;
    QString summaryShown;
    int linesShown = 0;
};

// The returned vector belongs to the window: it is deleted when the window is destroyed, so a test
// may read it only while that window lives. Call this before the press to be observed, since
// earlier presses are not recorded.
std::vector<Told>* listen(RollWindow& window, const char* summaryLabel, const char* listName) {
    auto* told = new std::vector<Told>();
    QObject::connect(&window, &QObject::destroyed, [told] { delete told; });
    QObject::connect(&window, &RollWindow::pressRolled, &window,
                     [told, &window, summaryLabel, listName](const PressRecord& press) {
                         // The label and the list are read inside the signal handler, while the
                         // window is still in the middle of its press. Reading them after click()
                         // returns would show the finished result and prove nothing about the
                         // order.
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

// The window leaves its spoken result in the Roll button's accessible description, which can say
// more than the visible label does.
QString announced(RollWindow& window) {
    return rollButton(&window)->accessibleDescription();
}

QAction* action(RollWindow& window, const char* name) {
    return child<QAction>(&window, name);
}

// Answers the next question box with Yes, keeping what it asked.
void answerYes(QString& asked) {
    // A question box runs its own event loop and holds up the click that opened it, so the answer
    // has to be set going before that click. The timer looks every millisecond until a message box
    // is the active modal widget, and the caller's string must live until then.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, &asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The text is taken before the key press, which closes the box. The timer goes through
            // deleteLater because its own handler is still running.
            asked = box->text();
            timer->deleteLater();
            QTest::keyClick(box->button(QMessageBox::Yes), Qt::Key_Space);
        }
    });
    timer->start(1);
}

} // namespace

// The tests keep no members: each builds its own source of dice and its own windows, types into
// widgets found by object name, and reads the result from labels, lists, models or the pressRolled
// signal. Scripted faces are used up in rolling order, so the number of dice rolled before a step
// decides which faces it gets. Sources and logs are declared before the windows that use them and
// so are destroyed after them.
class AtTheTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { appearance::apply(*qApp); }

    void aPressIsToldOfBeforeItIsShown() {
        ScriptedSource source;
        // Five faces make four dice, because a 6 is rolled on and added to: 6 + 3 is 9, then 1, 5
        // and 2. Against the starting target of 3 the 9 and the 5 succeed, which gives the two
        // successes expected below.
        source.faces(6, {6, 3, 1, 5, 2});
        BasicWindow basic(source);
        basic.show();
        auto* told = listen(basic, "lblShowNumSuc", "lstDiceList");
        rollButton(&basic)->click();
        QCOMPARE(told->size(), 1u);
        const Told& press = told->front();
        // An empty summary and no lines show that the signal came before the window put up the
        // result.
        QCOMPARE(press.summaryShown, QString());
        QCOMPARE(press.linesShown, 0);
        QCOMPARE(press.press.window, QStringLiteral("basic"));
        QCOMPARE(press.press.entries, pressfacts::basicEntries(4, 3));
        QCOMPARE(press.press.outcome, pressfacts::successOutcome(2));
        QCOMPARE(press.dice, (std::vector<dice::Results>{{9, 1, 5, 2}}));
        QVERIFY(!press.press.everyOneAOne && !press.press.reroll);
    }

    void theSpecialWindowTellsItsTestAndBothSides() {
        ScriptedSource source;
        // No test is chosen first, as the window opens on the opposed one. Each character rolls as
        // many dice as their own attribute, so the first two faces are character 1's and the third
        // is character 2's.
        source.faces(6, {4, 2, 5});
        TestRollWindow special(source);
        special.show();
        auto* told = listen(special, "lblResults", "lstList1");
        child<QLineEdit>(&special, "txtOppossed1")->setText(QStringLiteral("2"));
        child<QLineEdit>(&special, "txtOppossed2")->setText(QStringLiteral("1"));
        rollButton(&special)->click();
        QCOMPARE(told->size(), 1u);
        QCOMPARE(told->front().press.test, QStringLiteral("opposed"));
        QCOMPARE(told->front().press.entries, (QJsonObject{{"attribute1", 2}, {"attribute2", 1}}));
        // Character 1's 4 and 2 against 1; character 2's 5 against 2.
        QCOMPARE(told->front().press.outcome,
                 (QJsonObject{{"winner", 1}, {"successes", 2}, {"difference", 1}}));
        QCOMPARE(told->front().press.dice.size(), 2u);
        QCOMPARE(told->front().press.dice[1].label, QStringLiteral("character2"));
        QCOMPARE(told->front().dice, (std::vector<dice::Results>{{4, 2}, {5}}));
    }

    void everyDieAOneIsSaidAsSuch() {
        ScriptedSource source;
        source.faces(6, {1, 1, 1, 1});
        BasicWindow basic(source);
        basic.show();
        auto* told = listen(basic, "lblShowNumSuc", "lstDiceList");
        rollButton(&basic)->click();
        // The remark about the 1s is in the spoken text and in the record's everyOneAOne flag,
        // while the visible label keeps to the bare count.
        QCOMPARE(announced(basic), QStringLiteral("4 dice, every one a 1"));
        QVERIFY(told->back().press.everyOneAOne);
        // What the player sees is as before.
        QCOMPARE(child<QLabel>(&basic, "lblShowNumSuc")->text(), QStringLiteral("0"));

        // The second window gets a source of its own, so its two 1s do not depend on how many
        // faces the first window used.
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
        // Before the first press there is nothing to roll again, so the action starts out
        // disabled.
        QVERIFY(!reroll->isEnabled());
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("5"));
        rollButton(&basic)->click();
        QVERIFY(reroll->isEnabled());
        // The target typed after the press is not the press's.
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("2"));
        // Against the newly typed 2 just the 1 would be a failure and one die would be rolled.
        // Against the press's own 5 both the 2 and the 1 fail, and two are.
        reroll->trigger();
        auto* list = child<ResultList>(&basic, "lstDiceList");
        // The new 7 and 3 take positions 0 and 2, where the failures stood; the 10 and the 5 stay
        // where they were. Three of the four now reach 5, one more than before.
        QCOMPARE(lines(list), (QStringList{"7", "10", "3", "5"}));
        QCOMPARE(child<QLabel>(&basic, "lblShowNumSuc")->text(), QStringLiteral("3"));
        QCOMPARE(announced(basic), QStringLiteral("Re-roll: 1 more success, 3 in all"));
        // The press and the re-roll account for one reseed each.
        QCOMPARE(source.reseeds(), 2);
        QVERIFY(told->back().press.reroll);
        // The re-roll is recorded with the entries of the press it continues, target 5, and not
        // with the 2 now in the box.
        QCOMPARE(told->back().press.entries, pressfacts::basicEntries(4, 5));
        // What the re-roll gained is in its facts, for the log and the table to say.
        QCOMPARE(told->back().press.outcome, pressfacts::rerollOutcome(3, 2, QByteArray(1, 0b101)));
        // The dice below the target, and only those, are said to be rolled again.
        QCOMPARE(pressfacts::rolledAgainIn(told->back().press.outcome, 4),
                 (std::vector<std::size_t>{0, 2}));
        // One failure is left to roll again; Clear All ends it.
        QVERIFY(reroll->isEnabled());
        basic.findChild<QAction*>(QStringLiteral("mnuClear"))->trigger();
        QVERIFY(!reroll->isEnabled());
    }

    void aReRollIsHeardWhereverTheFocusIs() {
        ScriptedSource source;
        // Two dice against 3. The press gives 1 and 2, no success; the first re-roll gives 6 + 1
        // and 2, one success; the second rolls the remaining failure and gives 5, so both have
        // succeeded and a third has nothing to roll.
        source.faces(6, {1, 2, 6, 1, 2, 5});
        BasicWindow basic(source);
        basic.show();
        // Key presses reach a window's shortcuts only while it is the active window.
        QVERIFY(QTest::qWaitForWindowActive(&basic));
        auto* entry = child<QLineEdit>(&basic, "txtNumDice");
        entry->setText(QStringLiteral("2"));
        entry->setFocus();
        // Nothing rolled yet: the key says why nothing happens.
        QTest::keyClick(entry, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(entry->accessibleDescription(),
                 QStringLiteral("Nothing to re-roll: nothing has been rolled yet."));
        // The expected counts hold only if Return in the entry box rolls nothing: a press made by
        // it would use up the 1 and the 2, and the click below would then show a success.
        QTest::keyClick(entry, Qt::Key_Return);
        rollButton(&basic)->click();
        QCOMPARE(announced(basic), QStringLiteral("2 dice, 0 successes"));
        // Ctrl+R from the entry box: heard there, not only on Roll.
        QTest::keyClick(entry, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(entry->accessibleDescription(),
                 QStringLiteral("Re-roll: 1 more success, 1 in all"));
        // The Roll button carries the same words as the focused widget, so both places agree after
        // a re-roll.
        QCOMPARE(announced(basic), entry->accessibleDescription());
        // From the list, by its context menu's action, with the focus on the list.
        auto* list = child<ResultList>(&basic, "lstDiceList");
        list->setFocus();
        action(basic, "actRerollFailures")->trigger();
        QCOMPARE(list->accessibleDescription(),
                 QStringLiteral("Re-roll: 1 more success, 2 in all"));
        // With both dice at or above 3 the key gives a different reason from the one given before
        // the first press.
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(
            list->accessibleDescription(),
            QStringLiteral("Nothing to re-roll: no die of the last press is below its target."));
    }

    void onlyTheSuccessTestReRollsInTheSpecialWindow() {
        ScriptedSource source;
        // The opposed test takes the 1 and the 5, one die a side. The success test then rolls 4
        // and 2 against 3, and its re-roll turns the failed 2 into another 2.
        source.faces(6, {1, 5, 4, 2, 2});
        TestRollWindow special(source);
        special.show();
        QAction* reroll = action(special, "actRerollFailures");
        child<QLineEdit>(&special, "txtOppossed1")->setText(QStringLiteral("1"));
        child<QLineEdit>(&special, "txtOppossed2")->setText(QStringLiteral("1"));
        auto* told = listen(special, "lblResults", "lstList1");
        rollButton(&special)->click();
        // Character 1's die shows a 1, yet the action stays disabled: it depends on the kind of
        // test and not on low dice alone.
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
        QCOMPARE(announced(special), QStringLiteral("Re-roll: 0 more successes, 1 in all"));
        // Position 1 is listed although its face came out as 2 again, so the marks follow what was
        // rolled and not what changed.
        QCOMPARE(pressfacts::rolledAgainIn(told->back().press.outcome, 2),
                 (std::vector<std::size_t>{1}));
        // The count in a re-roll's outcome is the total after it, 1 here, and not the 0 gained.
        QCOMPARE(told->back().press.outcome["successes"], 1);
        // Another test empties the lists, and with them what could be rolled again.
        child<QRadioButton>(&special, "optOpen")->click();
        QVERIFY(!reroll->isEnabled());
    }

    // Ctrl+R after a press of a test that re-rolls nothing says so, not that nothing was rolled.
    void theKeySaysWhyATestReRollsNothing_data() {
        // One row for each test of the special window other than the success test, named by its
        // radio button.
        QTest::addColumn<QString>("test");
        QTest::newRow("opposed") << "optOpposed";
        QTest::newRow("contest") << "optContest";
        QTest::newRow("open") << "optOpen";
        QTest::newRow("initiative") << "optInitative";
    }

    void theKeySaysWhyATestReRollsNothing() {
        QFETCH(QString, test);
        ScriptedSource source;
        TestRollWindow special(source);
        special.show();
        QVERIFY(QTest::qWaitForWindowActive(&special));
        child<QRadioButton>(&special, test.toLatin1().constData())->click();
        QLineEdit* entry = nullptr;
        // Which boxes are enabled depends on the chosen test, so each enabled one gets a 2 and the
        // last of them becomes the box the key is pressed in. A disabled box could not take the
        // focus.
        for (QLineEdit* box : special.findChildren<QLineEdit*>()) {
            if (box->isEnabled()) {
                box->setText(QStringLiteral("2"));
                entry = box;
            }
        }
        QVERIFY(entry);
        entry->setFocus();
        // The lambda holds entry by reference, so when entry is pointed at another box further
        // down, the next call presses the key and reads the answer there.
        const auto refused = [&] {
            QTest::keyClick(entry, Qt::Key_R, Qt::ControlModifier);
            return entry->accessibleDescription();
        };
        QCOMPARE(refused(), QStringLiteral("Nothing to re-roll: nothing has been rolled yet."));
        rollButton(&special)->click();
        QCOMPARE(refused(),
                 QStringLiteral("Nothing to re-roll: this test's dice are not re-rolled."));
        // Clear All empties the lists: nothing is rolled again.
        special.findChild<QAction*>(QStringLiteral("mnuClear"))->trigger();
        entry = child<QLineEdit>(&special, "txtOppossed1");
        entry->setFocus();
        QCOMPARE(refused(), QStringLiteral("Nothing to re-roll: nothing has been rolled yet."));
    }

    void anOpenEndedDieTellsHowItReachedItsResult() {
        ScriptedSource source;
        // Faces are scripted separately for each number of sides. The first six-sided die runs 6,
        // 6, 3 and ends at 15; the second is a plain 4.
        source.faces(6, {6, 6, 3, 4}).faces(100, {100, 1});
        BasicWindow basic(source);
        basic.show();
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("2"));
        rollButton(&basic)->click();
        auto* list = child<ResultList>(&basic, "lstDiceList");
        const QAbstractItemModel* model = list->model();
        QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("15 = 6 + 6 + 3"));
        // A die that was not rolled on gives no tooltip data at all, where an empty text would
        // still be a valid value.
        QVERIFY(!model->index(1, 0).data(Qt::ToolTipRole).isValid());
        // The accessible lines are asked as well as the model, since a screen reader goes through
        // the interface and not through the tooltip role.
        QAccessibleInterface* lines = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(lines->child(0)->text(QAccessible::Description), QStringLiteral("15 = 6 + 6 + 3"));
        QCOMPARE(lines->child(1)->text(QAccessible::Description), QString());

        ScriptedSource hundred;
        hundred.faces(100, {100, 1});
        std::unique_ptr<RollWindow> normal(createRollWindow(RollWindowKind::Normal, hundred));
        normal->show();
        child<QLineEdit>(normal.get(), "txt100")->setText(QStringLiteral("1"));
        // In this window the hundred-sided die is rolled on because the box is ticked: 100
        // followed by 1 makes 101.
        child<QCheckBox>(normal.get(), "chkReroll")->setChecked(true);
        rollButton(normal.get())->click();
        QCOMPARE(child<ResultList>(normal.get(), "List100")->lineStory(0),
                 QStringLiteral("101 = 100 + 1"));
    }

    void theListsOfferTheLogAndTheOddsWithTheirKeys_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("offered");
        const QStringList all{
            "Copy",        "Select All",       "",           "Roll Log\u2026",  "Character\u2026",
            "Table\u2026", "Statistics\u2026", "Odds\u2026", "Re-roll Failures"};
        QTest::newRow("Basic") << int(RollWindowKind::Basic) << all;
        QTest::newRow("Special") << int(RollWindowKind::Special) << all;
        // The first seven entries are kept, which leaves out Odds and Re-roll Failures for the
        // Normal window.
        QTest::newRow("Normal") << int(RollWindowKind::Normal) << all.mid(0, 7);
    }

    void theListsOfferTheLogAndTheOddsWithTheirKeys() {
        QFETCH(int, kind);
        QFETCH(QStringList, offered);
        ScriptedSource source;
        // createRollWindow returns a bare pointer that the test has to delete, hence the
        // unique_ptr. It is declared after the source, so the window goes first.
        std::unique_ptr<RollWindow> window(createRollWindow(RollWindowKind(kind), source));
        window->show();
        for (const ResultList* list : window->findChildren<ResultList*>()) {
            QStringList texts;
            for (const QAction* a : list->actions()) {
                texts << a->text();
            }
            QCOMPARE(texts, offered);
        }
        // These actions are looked up in each kind of window, the Normal one included. There the
        // odds and re-roll actions exist with their keys even though its lists do not offer them.
        QCOMPARE(action(*window, "actRollLog")->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        QCOMPARE(action(*window, "actOdds")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(action(*window, "actCharacter")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+K")));
        QCOMPARE(action(*window, "actTable")->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        QCOMPARE(action(*window, "actStatistics")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+I")));
        QCOMPARE(action(*window, "actRerollFailures")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+R")));
        // No menu of the design gained an entry.
        for (const QAction* menu : window->menuBar()->actions()) {
            QVERIFY(!menu->objectName().startsWith(QStringLiteral("act")));
            // A menu bar entry without a submenu has a null menu() and is taken as having no
            // entries. The actions added beyond the design have object names beginning with "act",
            // which is how a stray one would be found.
            for (const QAction* entry :
                 menu->menu() ? menu->menu()->actions() : QList<QAction*>{}) {
                QVERIFY(!entry->objectName().startsWith(QStringLiteral("act")));
            }
        }
        QSignalSpy log(window.get(), &RollWindow::logRequested);
        window->activateWindow();
        // focusWidget() is null while no window of the program is active, and the key press below
        // needs a widget to go to.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(log.size(), 1);
        // From an entry box too, which takes most keys itself.
        QLineEdit* entry = window->findChildren<QLineEdit*>().constFirst();
        // The first box found may be disabled by the test chosen at the start, and it has to be
        // enabled to take the focus.
        entry->setEnabled(true);
        entry->setFocus();
        QSignalSpy odds(window.get(), &RollWindow::oddsRequested);
        QSignalSpy character(window.get(), &RollWindow::characterRequested);
        for (const Qt::Key k : {Qt::Key_L, Qt::Key_O, Qt::Key_R, Qt::Key_K}) {
            QTest::keyClick(entry, k, Qt::ControlModifier);
        }
        // One request came from the first focused widget and one from the entry box.
        QCOMPARE(log.size(), 2);
        QCOMPARE(character.size(), 1);
        // Ctrl+O asks for the odds where the lists offer nine entries. In the Normal window, with
        // seven, it must send no request.
        QCOMPARE(odds.size(), offered.size() > 7 ? 1 : 0);
    }

    void theOddsFollowTheEntriesAsTheyAreTyped() {
        ScriptedSource source;
        BasicWindow basic(source);
        basic.show();
        OddsWindow odds(basic);
        const OddsModel& figures = odds.figures();
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("1"));
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("7"));
        // One die has two outcomes, 0 or 1 success, so row 1 is one success.
        QCOMPARE(figures.rowCount(), 2);
        QCOMPARE(figures.index(1, OddsModel::Exactly).data().toString(), QStringLiteral("16.7%"));
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("6"));
        // Targets 7 and 6 have the same chance of 1 in 6: a 6 is rolled on and at least 1 is
        // added, so a die that shows a 6 ends at 7 or more and no die ends at exactly 6.
        QCOMPARE(figures.index(1, OddsModel::Exactly).data().toString(), QStringLiteral("16.7%"));
        // Each row is headed by its value, as a screen reader says it.
        QCOMPARE(figures.headerData(1, Qt::Vertical).toString(), QStringLiteral("1 success"));
        QCOMPARE(figures.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Exactly"));
        // A screen reader on the table hears the summary too.
        QCOMPARE(child<QWidget>(&odds, "tblOdds")->accessibleDescription(),
                 QStringLiteral("1 die against target 6. Expected successes: 0.17. Every die a 1: "
                                "16.7%."));
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("x"));
        // An entry that is not a number empties the table, yet the chart still has to describe
        // itself to a screen reader.
        QCOMPARE(figures.rowCount(), 0);
        QVERIFY(!child<QWidget>(&odds, "chtOdds")->accessibleDescription().isEmpty());

        TestRollWindow special(source);
        special.show();
        OddsWindow contest(special);
        child<QRadioButton>(&special, "optInitative")->click();
        // The longest table tried here. Each die adds 1 to 6, so the sums run from 32767 to 6
        // times that, which is 5 * 32767 + 1 = 163836 rows with the lowest sum first. Headings are
        // written with the locale's digit grouping.
        child<QLineEdit>(&special, "txtInitativeDice")->setText(QStringLiteral("32767"));
        QCOMPARE(contest.figures().headerData(0, Qt::Vertical).toString(),
                 QLocale().toString(32767));
        QCOMPARE(contest.figures().rowCount(), 5 * 32767 + 1);
        QVERIFY(child<QWidget>(&contest, "chtOdds")
                    ->accessibleDescription()
                    .contains(QStringLiteral("most likely")));
    }

    // Value by value, the table's figures, the chart's bars, line and labels are the engine's.
    void theChartAndTheTableAgreeWithTheComputation_data() {
        QTest::addColumn<QString>("test");
        // The entries are typed into the enabled boxes in the order they are found, so a row lists
        // as many numbers as its test has boxes.
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("successes, some left out of the chart")
            << "optSuccess" << QStringList{"12", "4"};
        QTest::newRow("opposed") << "optOpposed" << QStringList{"5", "4"};
        QTest::newRow("open") << "optOpen" << QStringList{"3"};
        QTest::newRow("initiative") << "optInitative" << QStringList{"4"};
        // With 21 dice against 2 the chance of no success is 1 in 6 to the 21st, about 4.6e-17.
        // One minus that rounds to 1.0 in a double, yet the row for one success must not read
        // 100.0%.
        QTest::newRow("nearly certain") << "optSuccess" << QStringList{"21", "2"};
    }

    void theChartAndTheTableAgreeWithTheComputation() {
        QFETCH(QString, test);
        QFETCH(QStringList, entries);
        ScriptedSource source;
        TestRollWindow special(source);
        special.show();
        OddsWindow window(special);
        child<QRadioButton>(&special, test.toLatin1().constData())->click();
        const auto boxes = special.findChildren<QLineEdit*>();
        qsizetype typed = 0;
        for (QLineEdit* box : boxes) {
            // The bound on typed keeps the index inside entries when a test enables more boxes
            // than the row has numbers.
            if (box->isEnabled() && typed < entries.size()) {
                box->setText(entries[typed++]);
            }
        }
        const auto read = special.oddsEntries();
        QVERIFY(read);
        // The figures are computed a second time straight from the window's entries, which gives
        // the table and the chart something independent of either to be compared with.
        const dice::Odds odds = dice::OddsOf(*read);
        const OddsModel& figures = window.figures();
        QCOMPARE(figures.rowCount(), static_cast<int>(odds.outcomes.size()));
        for (std::size_t r = 0; r < odds.outcomes.size(); ++r) {
            const int row = static_cast<int>(r);
            QCOMPARE(figures.headerData(row, Qt::Vertical).toString(),
                     OddsModel::valueText(odds.test, odds.outcomes[r].value));
            QCOMPARE(figures.index(row, OddsModel::Exactly).data().toString(),
                     OddsModel::percent(dice::ExactlyChance(odds.outcomes, r)));
            QCOMPARE(figures.index(row, OddsModel::AtLeast).data().toString(),
                     OddsModel::percent(dice::AtLeastChance(odds.outcomes, r)));
            // Only the smallest value is certain to be reached.
            QCOMPARE(figures.index(row, OddsModel::AtLeast).data().toString() ==
                         QStringLiteral("100.0%"),
                     r == 0);
        }
        const QList<qreal> bars = window.chartedExactly();
        const QList<QPointF> line = window.chartedAtLeast();
        const QStringList labels = window.chartedLabels();
        QVERIFY(!bars.isEmpty() && !labels.isEmpty());
        // The line has one point for each bar, so a single index can walk through both.
        QCOMPARE(line.size(), bars.size());
        // The first label stands on the first bar: it says where the chart begins.
        const qint64 first = labels.constFirst().section(u'@', 0, 0).toLongLong();
        // Looks up which outcome the chart begins with, as it may leave out unlikely values at the
        // low end. If the value is not found, from equals the number of outcomes.
        const auto from = static_cast<std::size_t>(
            std::find_if(odds.outcomes.begin(), odds.outcomes.end(),
                         [first](const dice::Outcome& o) { return o.value == first; }) -
            odds.outcomes.begin());
        // Has to come before the loop: it stops the test when the first value was not found or the
        // chart runs past the last outcome, and so keeps the indexing below in range.
        QVERIFY(from + static_cast<std::size_t>(bars.size()) <= odds.outcomes.size());
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const dice::Outcome& o = odds.outcomes[from + static_cast<std::size_t>(i)];
            QCOMPARE(bars[i], o.exactly * 100);
            // The engine's chances are fractions and the chart's are percentages, hence the factor
            // of 100. A point's x is its bar's position and not the outcome's value.
            QCOMPARE(line[i], QPointF(static_cast<qreal>(i), o.atLeast * 100));
        }
        for (const QString& label : labels) {
            // The position counts from the first bar charted, so from has to be added to reach the
            // matching outcome.
            const auto position = static_cast<std::size_t>(label.section(u'@', 1).toDouble());
            QCOMPARE(label.section(u'@', 0, 0).toLongLong(), odds.outcomes[from + position].value);
        }
        // The top of the scale has to clear the highest bar and still not pass 100 percent.
        QVERIFY(window.chartedTop() >= *std::max_element(bars.begin(), bars.end()));
        QVERIFY(window.chartedTop() <= 100);
        // The chart is cut if it starts after the first outcome or ends before the last. The
        // description has to send the listener to the table in exactly those cases, and keep quiet
        // about it when every value is drawn.
        const bool cut =
            from > 0 || from + static_cast<std::size_t>(bars.size()) < odds.outcomes.size();
        QCOMPARE(child<QWidget>(&window, "chtOdds")
                     ->accessibleDescription()
                     .contains(QStringLiteral("the table has every value")),
                 cut);
    }

    // A screen reader reads a row's cells without its heading: each cell's text carries it.
    void eachFigureIsReadWithItsValue_data() {
        QTest::addColumn<int>("test");
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("read");
        const auto success = static_cast<int>(dice::TestKind::Success);
        // Against 4 a die succeeds half the time. Of two dice exactly one succeeds in 2 of 4 equal
        // cases, 50.0%, and both do in 1 of 4, 25.0%. The row number equals the number of
        // successes.
        QTest::newRow("successes, exactly")
            << success << QList<int>{2, 4} << 1 << int(OddsModel::Exactly)
            << "1 success, exactly: 50.0%";
        QTest::newRow("successes, at least")
            << success << QList<int>{2, 4} << 2 << int(OddsModel::AtLeast)
            << "2 successes, at least: 25.0%";
        // Both sides roll one die against 1, which no die can miss, so each has one success and a
        // difference of 0 is certain.
        QTest::newRow("a difference")
            << static_cast<int>(dice::TestKind::Opposed) << QList<int>{1, 1} << 0
            << int(OddsModel::Exactly) << "Difference 0, exactly: 100.0%";
        // The highest die cannot be below 1, so row 0 stands for the value 1 and is certain to be
        // reached.
        QTest::newRow("the highest die")
            << static_cast<int>(dice::TestKind::Open) << QList<int>{1} << 0
            << int(OddsModel::AtLeast) << "Highest die 1, at least: 100.0%";
    }
    void eachFigureIsReadWithItsValue() {
        QFETCH(int, test);
        QFETCH(QList<int>, entries);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, read);
        dice::TestEntries asked{static_cast<dice::TestKind>(test), {}};
        // The copy writes into elements that are already there, so a row must not give more
        // entries than values has room for. Those it leaves out keep their initial value.
        std::copy(entries.begin(), entries.end(), asked.values.begin());
        OddsModel figures;
        figures.setOdds(dice::OddsOf(asked), true);
        QCOMPARE(figures.index(row, column).data(Qt::AccessibleTextRole).toString(), read);
        // What the table shows is the figure alone.
        QCOMPARE(read.endsWith(u' ' + figures.index(row, column).data().toString()), true);
    }

    void theDiceNeededAreReadWithBothHeadings() {
        DiceNeededModel needed;
        needed.setTarget(4);
        // One success with an 80% chance needs three dice against 4: two give 1 - 1/4 = 75%, three
        // give 1 - 1/8 = 87.5%.
        QCOMPARE(needed.index(0, 1).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("1 success, 80.0% chance: 3 dice"));
        // A die reaches 32767 only after 5461 sixes in a row, so the table has to say none where
        // no number of dice will do.
        needed.setTarget(32767);
        QCOMPARE(needed.index(5, 2).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("6 successes, 95.0% chance: none"));
    }

    void theDiceNeededFollowTheTarget() {
        ScriptedSource source;
        BasicWindow basic(source);
        basic.show();
        OddsWindow odds(basic);
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("4"));
        const DiceNeededModel& needed = odds.diceNeeded();
        // The number of rows is fixed by the model and does not depend on the number of dice
        // entered.
        QCOMPARE(needed.rowCount(), DiceNeededModel::Successes);
        QCOMPARE(needed.headerData(0, Qt::Vertical).toString(), QStringLiteral("1 success"));
        QCOMPARE(needed.headerData(2, Qt::Horizontal).toString(), QStringLiteral("95.0%"));
        // A die succeeds half the time against 4: one die for an even chance, three for 80%,
        // five for 95%.
        QCOMPARE(needed.index(0, 0).data().toString(), QStringLiteral("1 die"));
        QCOMPARE(needed.index(0, 1).data().toString(), QStringLiteral("3 dice"));
        // Four dice fall just short, with 1 - 1/16 = 93.75%; the fifth brings it to 96.9%.
        QCOMPARE(needed.index(0, 2).data().toString(), QStringLiteral("5 dice"));
        // The odds window is not shown in this test, so isVisible() would be false for each of its
        // children. isVisibleTo asks whether the table would appear if the window did.
        QVERIFY(child<QWidget>(&odds, "tblDiceNeeded")->isVisibleTo(&odds));
        TestRollWindow special(source);
        OddsWindow opposed(special);
        // The special window opens on the opposed test, for which no dice are worked out: the
        // model is empty and its table hidden, not left standing with no rows.
        QCOMPARE(opposed.diceNeeded().rowCount(), 0);
        QVERIFY(!child<QWidget>(&opposed, "tblDiceNeeded")->isVisibleTo(&opposed));
    }

    // A count below 0 rolls no dice, and says so in words rather than as a count.
    void theOddsWordACountBelowZero_data() {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("entries");
        QTest::newRow("successes") << "optSuccess"
                                   << "txtSuccessDice"
                                   << "-2"
                                   << "No dice against target 4: the count is below 0.";
        // Zero sits on the other side of the line: it is worded as a count like any other and gets
        // no remark about being below 0.
        QTest::newRow("successes, none") << "optSuccess"
                                         << "txtSuccessDice"
                                         << "0"
                                         << "0 dice against target 4.";
        QTest::newRow("open") << "optOpen"
                              << "txtOpenDice"
                              << "-1"
                              << "Open test with no dice: the count is below 0.";
        QTest::newRow("open, one") << "optOpen"
                                   << "txtOpenDice"
                                   << "1"
                                   << "Open test with 1 die.";
        QTest::newRow("initiative") << "optInitative"
                                    << "txtInitativeDice"
                                    << "-32768"
                                    << "Initiative with no dice: the count is below 0.";
    }

    void theOddsWordACountBelowZero() {
        QFETCH(QString, test);
        QFETCH(QString, box);
        QFETCH(QString, count);
        QFETCH(QString, entries);
        ScriptedSource source;
        TestRollWindow special(source);
        special.show();
        OddsWindow odds(special);
        child<QRadioButton>(&special, test.toLatin1().constData())->click();
        // The target is typed in each row, but just the success test's sentence mentions it.
        child<QLineEdit>(&special, "txtSuccessTarget")->setText(QStringLiteral("4"));
        child<QLineEdit>(&special, box.toLatin1().constData())->setText(count);
        QCOMPARE(child<QLabel>(&odds, "lblEntries")->text(), entries);
        // The table's description opens with the same sentence as the label, so someone who lands
        // on the table hears about the count too.
        QVERIFY(child<QWidget>(&odds, "tblOdds")->accessibleDescription().startsWith(entries));
    }

    void percentages_data() {
        QTest::addColumn<double>("p");
        // The two flags say what the double cannot: whether the outcome can happen at all, and
        // whether it must. A chance may be stored as exactly 0.0 or 1.0 and still be neither
        // impossible nor certain.
        QTest::addColumn<bool>("possible");
        QTest::addColumn<bool>("certain");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one decimal") << 0.45149 << true << false << "45.1%";
        QTest::newRow("certain") << 1.0 << true << true << "100.0%";
        // At one decimal 99.951 would round to 100.0, which is kept for what is certain.
        QTest::newRow("nearly certain") << 0.99951 << true << false << "> 99.9%";
        QTest::newRow("too near certain for a double") << 1.0 << true << false << "> 99.9%";
        // 0.04% would round to 0.0, which is kept for what cannot happen.
        QTest::newRow("rare") << 0.0004 << true << false << "< 0.1%";
        QTest::newRow("too rare for a double") << 0.0 << true << false << "< 0.1%";
        QTest::newRow("impossible") << 0.0 << false << false << "0.0%";
        // 0.05% is the smallest chance that rounds to a figure of its own, so it is shown as 0.1%
        // and not as a bound.
        QTest::newRow("rounds up") << 0.0005 << true << false << "0.1%";
    }

    void percentages() {
        QFETCH(double, p);
        QFETCH(bool, possible);
        QFETCH(bool, certain);
        QFETCH(QString, shown);
        QCOMPARE(OddsModel::percent({p, possible, certain}), shown);
    }

    void theRollLogListsCopiesAndExportsThePresses() {
        // Declared first so that it is removed last, once the log and the windows that use its
        // file are gone.
        QTemporaryDir dir;
        RollLog log(dir.filePath(QStringLiteral("rolls.sqlite")));
        log.setKeepWait(std::chrono::seconds(30));
        ScriptedSource source;
        // Three presses against 3 come out of these faces: 6 + 2, 3, 4 and 5 make four successes,
        // then two 1s make none, then a single 4 makes one.
        source.faces(6, {6, 2, 3, 4, 5, 1, 1, 4});
        BasicWindow basic(source);
        // The window knows nothing of the log. The signal is the link between them, and without
        // this connection the presses would be rolled and not recorded.
        connect(&basic, &RollWindow::pressRolled, &log,
                [&log](const PressRecord& press) { log.record(press); });
        rollButton(&basic)->click();
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("2"));
        rollButton(&basic)->click();

        RollLogWindow window(log);
        window.show();
        auto* presses = child<QTableView>(&window, "tblPresses");
        // The rows arrive through the event loop and not in the constructor, so the checks that
        // depend on them retry until they hold or time out.
        QTRY_COMPARE(presses->model()->rowCount(), 2);
        QCOMPARE(presses->model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Result"));
        // Newest first, current and picked as the window opens, with its dice beside it.
        QTRY_COMPARE(presses->model()->index(0, 2).data().toString(),
                     QStringLiteral("2 dice, target 3"));
        QCOMPARE(presses->model()->index(0, 3).data().toString(),
                 QStringLiteral("0 successes (every one a 1)"));
        QCOMPARE(presses->currentIndex().row(), 0);
        QCOMPARE(presses->selectionModel()->selectedRows().size(), 1);
        auto* dice = child<QTableView>(&window, "tblDice");
        QTRY_COMPARE(dice->model()->rowCount(), 2);
        // Row 1 is the older press of four dice; its first die is 8, the 6 and the 2 added up.
        presses->selectRow(1);
        QTRY_COMPARE(dice->model()->rowCount(), 4);
        QCOMPARE(dice->model()->index(0, 0).data().toString(), QStringLiteral("8"));

        // A press while the log is open joins it at the top, and the pick stays on its press.
        QSignalSpy inserted(presses->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(presses->model(), &QAbstractItemModel::modelReset);
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("1"));
        rollButton(&basic)->click();
        QTRY_COMPARE(presses->model()->rowCount(), 3);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(presses->currentIndex().row(), 2);
        QCOMPARE(presses->model()->index(0, 2).data().toString(),
                 QStringLiteral("1 die, target 3"));
        QCOMPARE(presses->model()->index(0, 3).data().toString(), QStringLiteral("1 success"));

        presses->selectAll();
        QTest::keyClick(presses, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(copied.size(), 3);
        // The table has the newest press on top, but the copy runs from the oldest on, so the
        // first line is the four-dice press. The columns are parted by tabs.
        QVERIFY(copied[0].endsWith(
            QStringLiteral("\tBasic Shadowrun Rolls\t4 dice, target 3\t4 successes")));
        // With nothing picked, Copy copies the newest press.
        presses->clearSelection();
        QTest::keyClick(presses, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("\t1 success")));

        // After the third press row 1 holds the two-dice one, with the four-dice press below it.
        presses->selectRow(1);
        const QString file = dir.filePath(QStringLiteral("picked.txt"));
        // The spy has to be in place before the export starts. The signal comes later through the
        // event loop, and its first argument tells whether the export succeeded.
        QSignalSpy exported(&window, &RollLogWindow::exportFinished);
        window.startExport(file, LogExport::Format::Text, true);
        QVERIFY(exported.wait());
        QVERIFY(exported.takeFirst().at(0).toBool());
        QFile picked(file);
        QVERIFY(picked.open(QIODevice::ReadOnly));
        const QByteArray text = picked.readAll();
        // With the last argument true the file holds the picked press and leaves out the others.
        QVERIFY(text.contains("2 dice, target 3") && !text.contains("4 dice, target 3"));
        QVERIFY(window.statusText().contains(QStringLiteral("1 press written")));

        child<QCheckBox>(&window, "chkKeep")->setChecked(false);
        QVERIFY(!log.isKeeping());
        QVERIFY(window.statusText().startsWith(
            QStringLiteral("Presses are not being kept: the log is turned off.")));
        QVERIFY(!logsettings::keeping());
        // Ticking the box again also restores the setting read by logsettings::keeping(), which
        // belongs to no single log or window, so the tests that follow find it on.
        child<QCheckBox>(&window, "chkKeep")->setChecked(true);
        QVERIFY(logsettings::keeping());
    }

    void theRollLogReadsFarWithoutKeepingEveryRow() {
        QTemporaryDir dir;
        RollLog log(dir.filePath(QStringLiteral("rolls.sqlite")));
        log.setKeepWait(std::chrono::seconds(30));
        ScriptedSource source;
        BasicWindow basic(source);
        connect(&basic, &RollWindow::pressRolled, &log,
                [&log](const PressRecord& press) { log.record(press); });
        // The number of presses is given in pages, so the test grows with the page size. It shows
        // something only while KeptPages is well below 20.
        constexpr int Presses = 20 * PressesModel::Page;
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("1"));
        for (int i = 0; i < Presses; ++i) {
            rollButton(&basic)->click();
        }
        RollLogWindow window(log);
        window.resize(600, 400);
        window.show();
        auto* presses = child<QTableView>(&window, "tblPresses");
        QTRY_COMPARE(presses->model()->rowCount(), Presses);
        // The oldest press is one key away, and is read at once.
        QTest::keyClick(presses, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(presses->currentIndex().row(), Presses - 1);
        // pressAt gives nothing until the row's page has been read, so the test waits for it. The
        // oldest press is the last row and has id 1.
        QTRY_VERIFY(window.presses().pressAt(Presses - 1));
        QCOMPARE(window.presses().idAt(Presses - 1), 1);
        // Reading every page from the newest on keeps only the latest.
        for (int row = 0; row < Presses; row += PressesModel::Page / 2) {
            presses->scrollTo(presses->model()->index(row, 0));
            QTRY_VERIFY(window.presses().pressAt(row));
        }
        // All twenty pages have passed through the model by now; what it still holds has to fit in
        // KeptPages of them.
        QVERIFY(window.presses().keptRows() <= PressesModel::KeptPages * PressesModel::Page);
    }

    void theRollLogSaysWhyPressesAreNotKept() {
        QTemporaryDir dir;
        // A plain file takes the name that the log's folder would need, so the folder cannot be
        // made and the log has nowhere to write.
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
        // The failure reaches the window after the press has returned, so the status is waited
        // for.
        QTRY_VERIFY(window.statusText().startsWith(
            QStringLiteral("Presses are not being kept: the folder")));
        QTRY_COMPARE(child<QLabel>(&window, "lblStatus")->text(), window.statusText());
    }

    // Another program holds the log's write lock for ten seconds while the player presses 20
    // times: no press waits long, the window answers throughout, and every press is kept, in
    // order, once the lock frees.
    void aLockHeldElsewhereNeitherFreezesNorLoses() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
        RollLog log(path);
        ScriptedSource source;
        BasicWindow basic(source);
        basic.show();
        connect(&basic, &RollWindow::pressRolled, &log,
                [&log](const PressRecord& press) { log.record(press); });
        RollLogWindow window(log);
        rollButton(&basic)->click();
        // Gets the first press into the file before the lock is taken, so the test starts from a
        // working log with one kept press of four dice.
        QVERIFY(log.flush());
        QProcess holder;
        holder.start(QStringLiteral(ROLLLOG_WRITER),
                     {path, QStringLiteral("hold"), QStringLiteral("10000")});
        // The helper's first output is the sign that it holds the lock. Pressing sooner could let
        // some presses be written unhindered.
        QVERIFY(holder.waitForReadyRead(10000));
        QElapsedTimer held;
        held.start();
        qint64 longest = 0;
        // The event loop turns between presses, as at the table.
        QElapsedTimer loop;
        qint64 longestTurn = 0;
        QTimer tick;
        tick.setInterval(5);
        // The timer is due every 5 ms, so the gap between two ticks shows how long something kept
        // the event loop from turning. loop is started before tick so that the first gap has a
        // beginning.
        connect(&tick, &QTimer::timeout,
                [&] { longestTurn = std::max(longestTurn, loop.restart()); });
        loop.start();
        tick.start();
        for (int i = 1; i <= 20; ++i) {
            auto* entry = child<QLineEdit>(&basic, "txtNumDice");
            // Each press rolls a different number of dice, and that number identifies it when the
            // order is checked at the end.
            entry->setText(QString::number(i));
            QElapsedTimer press;
            press.start();
            rollButton(&basic)->click();
            longest = std::max(longest, press.elapsed());
            // Twenty waits of 300 ms make about six seconds, which keeps the presses within the
            // ten seconds of the lock. qWait turns the event loop, where a plain sleep would stop
            // it.
            QTest::qWait(300);
        }
        tick.stop();
        // If the presses had taken longer, the lock might already be free and the limits below
        // would show nothing.
        QVERIFY(held.elapsed() < 9000);
        QVERIFY2(longest < 50, qPrintable(QString::number(longest)));
        QVERIFY2(longestTurn < 100, qPrintable(QString::number(longestTurn)));
        QVERIFY(log.waiting() > 0);
        QTRY_VERIFY(window.statusText().contains(QStringLiteral("waiting to be kept")));
        // While presses are waiting, the status must not claim at the same time that they are
        // kept.
        QVERIFY2(!window.statusText().contains(QStringLiteral("kept in")),
                 qPrintable(window.statusText()));
        QVERIFY(holder.waitForFinished(20000));
        // The lock ends with the helper. flush then has the waiting presses written before the
        // file is read.
        QVERIFY(log.flush());
        QTRY_VERIFY(!window.statusText().contains(QStringLiteral("waiting")));
        QVERIFY2(window.statusText().startsWith(QStringLiteral("Every press is kept in ")),
                 qPrintable(window.statusText()));
        // The file is read through a reader of its own, so the comparison is with what was stored
        // and not with what the log or its window remembers.
        LogReader reader(path);
        QList<int> counts;
        for (const auto& kept : reader.batch(0, 100)) {
            counts << kept.press.entries.value(QStringLiteral("dice")).toInt();
        }
        // The press of four dice made before the lock comes first, then 1 to 20 in the order they
        // were rolled. A lost, doubled or misplaced press would break the match.
        QList<int> expected{4};
        for (int i = 1; i <= 20; ++i) {
            expected << i;
        }
        QCOMPARE(counts, expected);
        qInfo("Longest press while the log was held elsewhere: %lld ms; longest turn of the "
              "event loop: %lld ms",
              longest, longestTurn);
    }

    // Clear Log asked while another program holds the log: the question names the posts that
    // go with the presses, the window says at once that it waits, and a screen reader hears it;
    // once the lock frees it deletes the presses there were, keeps the press rolled since, and
    // says how many went.
    void aClearWaitingForAnotherProgramSaysSoAndKeepsLaterPresses() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
        RollLog log(path);
        log.setKeepWait(std::chrono::seconds(30));
        ScriptedSource source;
        BasicWindow basic(source);
        connect(&basic, &RollWindow::pressRolled, &log,
                [&log](const PressRecord& press) { log.record(press); });
        // The first press is posted to two places and the second to none, which gives the 2 posts
        // named in the question below.
        log.setPostingTo({QStringLiteral("a"), QStringLiteral("b")});
        rollButton(&basic)->click();
        log.setPostingTo({});
        rollButton(&basic)->click();
        RollLogWindow window(log);
        window.show();
        auto* presses = child<QTableView>(&window, "tblPresses");
        QTRY_COMPARE(presses->model()->rowCount(), 2);
        QProcess holder;
        holder.start(QStringLiteral(ROLLLOG_WRITER),
                     {path, QStringLiteral("hold"), QStringLiteral("1500")});
        // The clear has to be asked for while the lock is held, so the test waits for the helper's
        // output first.
        QVERIFY(holder.waitForReadyRead(10000));
        QString asked;
        // Set up before the click, which does not return until the question is answered.
        answerYes(asked);
        auto* clear = child<QPushButton>(&window, "cmdClearLog");
        // The notice is also expected on the widget that has the focus, so the button is given it
        // first.
        clear->setFocus();
        clear->click();
        QTRY_VERIFY(!asked.isEmpty());
        QCOMPARE(asked, QStringLiteral("Delete every press in the roll log, with the 2 posts to "
                                       "the table still waiting to be sent? This cannot be "
                                       "undone."));
        const QString waits = QStringLiteral("The roll log is cleared as soon as another program "
                                             "lets go of it");
        QTRY_VERIFY2(window.statusText().contains(waits), qPrintable(window.statusText()));
        QTRY_VERIFY(child<QLabel>(&window, "lblStatus")->accessibleDescription().contains(waits));
        QVERIFY(window.focusWidget()->accessibleDescription().contains(waits));
        log.setKeepWait(std::chrono::milliseconds(30));
        // Seven dice set this press apart from the two of four dice made before the clear was
        // asked for.
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("7"));
        rollButton(&basic)->click();
        QVERIFY(holder.waitForFinished(10000));
        // Three presses have been rolled by now, but the clear takes the two that existed when it
        // was confirmed. The third is the one row left.
        QTRY_VERIFY2(window.statusText().contains(QStringLiteral("2 presses cleared from the "
                                                                 "roll log.")),
                     qPrintable(window.statusText()));
        QVERIFY(!window.statusText().contains(waits));
        QVERIFY(log.flush());
        QTRY_COMPARE(presses->model()->rowCount(), 1);
        QTRY_COMPARE(presses->model()->index(0, 2).data().toString(),
                     QStringLiteral("7 dice, target 3"));

        // With no lock, and nothing left: the press rolled next is the log's only row.
        answerYes(asked);
        clear->click();
        QTRY_VERIFY2(window.statusText().contains(QStringLiteral("1 press cleared from the roll "
                                                                 "log.")),
                     qPrintable(window.statusText()));
        QTRY_COMPARE(presses->model()->rowCount(), 0);
        rollButton(&basic)->click();
        QVERIFY(log.flush());
        // Waits until the row itself has been read, since the count alone would not show that its
        // press can be fetched.
        QTRY_VERIFY(window.presses().pressAt(0));
        QCOMPARE(presses->model()->rowCount(), 1);
    }
};

QTEST_MAIN(AtTheTableTest)
#include "AtTheTableTest.moc"
