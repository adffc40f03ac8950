// What a player without a mouse, or with a screen reader, depends on: the tab order of every
// window, the access keys, and an accessible name on every box, list and result.
#include "AboutBox.h"
#include "ResultList.h"
#include "ScriptedSource.h"
#include "TestProgram.h"
#include "WindowTesting.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QtTest>

using Program = TestProgram<ScriptedSource>;

namespace {

// The window, active and with the keyboard focus where it opens.
QWidget* activate(QWidget* window) {
    window->activateWindow();
    // Activation is granted by the window system and arrives later, so the call waits for it:
    // without an active window there is no focus widget to start from, and access keys do not
    // reach their controls. The helper returns a value, so it cannot use QVERIFY; qFatal ends the
    // whole run instead of failing one test.
    if (!QTest::qWaitForWindowActive(window)) {
        qFatal("%s does not become active", qPrintable(window->objectName()));
    }
    return window;
}

// The controls that Tab visits, from the focus the window opens with, once round.
QStringList tabChain(QWidget* window) {
    // The focus widget read below belongs to the active window, so the window has to be active
    // before the first control is noted.
    activate(window);
    QStringList chain;
    QWidget* first = QApplication::focusWidget();
    QWidget* current = first;
    // A control is recorded before Tab leaves it, so the starting one is listed once and a window
    // with a single stop gives a chain of one. The walk ends when the focus is back at the start,
    // and the limit of 40 stops it if Tab never returns there. On a normal end the focus rests on
    // the first control again, which the Backtab check builds on.
    do {
        // With no focus widget the chain gets "(none)" and the key goes to the window itself, so a
        // lost focus shows up as a readable difference in the comparison rather than as a crash.
        chain << (current ? current->objectName() : QStringLiteral("(none)"));
        QTest::keyClick(current ? current : window, Qt::Key_Tab);
        current = QApplication::focusWidget();
    } while (current != first && chain.size() < 40);
    return chain;
}

// A widget without an accessible interface gives an empty string, the same as one without a name,
// so callers need only one check for both.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill the table whose rows the test then goes through one by one. Each test, and each
// row of it, builds its own Program, so typed entries, selected options and scripted faces do not
// carry over.
class KeyboardAccessTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so that every window is built with the program's appearance
    // already applied.
    void initTestCase() { appearance::apply(*qApp); }

    // An empty window name stands for the main menu; the others are the menu's button names, which
    // program.open takes. The chain lists object names, beginning with the control that has the
    // focus when the window opens.
    void tabVisitsTheControlsInTheirOrder_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("fullLists");
        QTest::addColumn<QStringList>("chain");
        const QStringList basic{"cmdMenu", "cmdRoll", "txtNumDice", "txtTarNum", "lstDiceList"};
        const QStringList normal{"cmdMenu",   "cmdRoll", "txt2",   "txt4",   "txt6",
                                 "txt8",      "txt10",   "txt12",  "txt20",  "txt100",
                                 "chkReroll", "List20",  "List12", "List10", "List8",
                                 "List6",     "List4",   "List2",  "List100"};
        // Of the option group only the selected option takes a stop; disabled boxes are passed
        // over.
        const QStringList special{"cmdMenu",      "optOpposed", "Command1", "txtOppossed1",
                                  "txtOppossed2", "lstList1",   "lstList2"};
        QTest::newRow("main menu")
            << "" << false << QStringList{"cmdBasic", "cmdSpecial", "cmdNormal", "cmdExit"};
        // A list full of dice is left by Tab like an empty one.
        for (const bool full : {false, true}) {
            // The suffix keeps the row names distinct: each window gives two rows, such as "Basic"
            // and "Basic with full lists", with the same expected chain.
            const char* lists = full ? " with full lists" : "";
            QTest::addRow("Basic%s", lists) << "cmdBasic" << full << basic;
            QTest::addRow("Normal%s", lists) << "cmdNormal" << full << normal;
            QTest::addRow("Special%s", lists) << "cmdSpecial" << full << special;
        }
    }
    void tabVisitsTheControlsInTheirOrder() {
        QFETCH(QString, window);
        QFETCH(bool, fullLists);
        QFETCH(QStringList, chain);
        Program program;
        // The cast gives both branches of the conditional one common type, as the main menu and
        // the roll windows are different classes.
        QWidget* shown = window.isEmpty() ? static_cast<QWidget*>(program.menu())
                                          : program.open(qPrintable(window));
        if (fullLists) {
            for (ResultList* list : shown->findChildren<ResultList*>()) {
                list->showResults(dice::Results(40, 3));
                // The sixth line becomes the current one, so there are lines above and below it
                // that Tab and Backtab could wrongly step through instead of leaving the list.
                list->setCurrentIndex(list->model()->index(5, 0));
            }
        }
        QCOMPARE(tabChain(shown), chain);
        // Backtab goes the same way back.
        QStringList back;
        // Starts on the first control, where tabChain left the focus, so the first Backtab lands
        // on the last one. Prepending turns the backward walk into forward order: on the main menu
        // the stops are cmdExit, cmdNormal, cmdSpecial, cmdBasic, and back ends as cmdBasic,
        // cmdSpecial, cmdNormal, cmdExit.
        for (int i = 0; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            back.prepend(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(back, chain);
    }

    // What a screen reader reads after a press: each result with its heading, each list as a
    // list of its lines, and the press's summary as Roll's description.
    void aPressIsReadableAndAnnounced_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("entries"); // name=value pairs
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("summary");
        // Of the faces 1, 4 and 2 only the 4 reaches the target of 4, hence one success. The list
        // shows the faces in the order they were rolled, not sorted.
        QTest::newRow("Basic") << "cmdBasic" << QStringList{"txtNumDice=3", "txtTarNum=4"}
                               << "lblShowNumSuc"
                               << "Num of Successes: 1"
                               << "lstDiceList" << QStringList{"1", "4", "2"}
                               << "3 dice, 1 success";
        // The same three faces add up to 1 + 4 + 2 = 7, and the highest is 4.
        QTest::newRow("Normal") << "cmdNormal" << QStringList{"txt6=3"} << "lblTotalOverall"
                                << "Total overall: 7"
                                << "List6" << QStringList{"1", "4", "2"}
                                << "Overall total 7, highest 4";
        // This row uses all six scripted faces: 1, 4, 2 for the first character and 5, 1, 3 for
        // the second. Counting those of at least 3 gives one and two, so character 2 wins with 2
        // and the difference is 1.
        QTest::newRow("Special")
            << "cmdSpecial" << QStringList{"txtOppossed1=3", "txtOppossed2=3"} << "lblResults"
            << "Results: Character 2 wins with: 2 successes!  A difference of: 1"
            << "lstList1" << QStringList{"1", "4", "2"}
            << "Character 2 wins with: 2 successes!  A difference of: 1";
    }
    void aPressIsReadableAndAnnounced() {
        QFETCH(QString, window);
        QFETCH(QStringList, entries);
        QFETCH(QString, label);
        QFETCH(QString, labelName);
        QFETCH(QString, list);
        QFETCH(QStringList, lines);
        QFETCH(QString, summary);
        Program program;
        // The faces must be scripted before the press, as the expected lines and totals in the
        // table follow from their order.
        program.source.faces(6, {1, 4, 2, 5, 1, 3});
        RollWindow* shown = program.open(qPrintable(window));
        for (const QString& entry : entries) {
            // An entry such as "txtNumDice=3" splits into the box's object name and the text typed
            // into it, so neither part may contain an equals sign.
            const QStringList parts = entry.split(u'=');
            child<QLineEdit>(shown, qPrintable(parts[0]))->setText(parts[1]);
        }
        auto* labelWidget = child<QLabel>(shown, qPrintable(label));
        // Read before the press, while the label is still empty and its name is the heading alone.
        // It serves twice: to take the new name apart below, and to compare with after Clear All.
        const QString heading = accessibleName(labelWidget);
        QPushButton* roll = rollButton(shown);
        roll->click();
        QCOMPARE(accessibleName(labelWidget), labelName);
        QVERIFY(labelName.startsWith(heading + QStringLiteral(": ")));
        // The 2 skips the colon and the space. For "Num of Successes: 1" the heading has 16
        // characters, so the text from position 18 on is "1", which must be what the label shows:
        // the spoken and the visible result agree.
        QCOMPARE(labelWidget->text(), labelName.mid(heading.size() + 2));

        QAccessibleInterface* listAccess =
            QAccessible::queryAccessibleInterface(child<ResultList>(shown, qPrintable(list)));
        QCOMPARE(listAccess->role(), QAccessible::List);
        QCOMPARE(listAccess->childCount(), lines.size());
        for (int row = 0; row < lines.size(); ++row) {
            QCOMPARE(listAccess->child(row)->role(), QAccessible::ListItem);
            QCOMPARE(listAccess->child(row)->text(QAccessible::Name), lines[row]);
            // Asking a line for its position must lead back to the same row, so that a reader that
            // holds a line can tell where in the list it stands.
            QCOMPARE(listAccess->indexOfChild(listAccess->child(row)), row);
        }
        QCOMPARE(roll->accessibleDescription(), summary);

        // Clear All leaves the label with its heading alone and announces nothing new.
        shown->findChild<QAction*>(QStringLiteral("mnuClear"))->trigger();
        QCOMPARE(accessibleName(labelWidget), heading);
        QCOMPARE(roll->accessibleDescription(), summary);
    }

    void arrowKeysMoveThroughAFullList() {
        Program program;
        RollWindow* basic = program.open("cmdBasic");
        auto* list = child<ResultList>(basic, "lstDiceList");
        list->showResults({4, 9, 2});
        activate(basic);
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        QTest::keyClick(list, Qt::Key_Down);
        // Two presses with only one row left: the first goes from row 1 to row 2, the second must
        // stay there and neither wrap to the top nor move on.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 2);
    }

    void specialTabFollowsTheSelectedTest() {
        Program program;
        RollWindow* special = program.open("cmdSpecial");
        // The option is selected before the chain is taken, because the selection decides which
        // boxes take a stop: the four contest boxes now stand where the two opposed ones are when
        // the window opens.
        child<QRadioButton>(special, "optContest")->click();
        QCOMPARE(
            tabChain(special),
            (QStringList{"cmdMenu", "optContest", "Command1", "txtContestAtt1", "txtContestAtt2",
                         "txtContestTar1", "txtContestTar2", "lstList1", "lstList2"}));
        // Backtab comes back to the selected option too; the arrow keys move between the
        // options, selecting as they go.
        child<QPushButton>(special, "Command1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optContest"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(child<QRadioButton>(special, "optOpen")->isChecked());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optOpen"));
        // Two steps up from optOpen: the first selects optContest, the second optOpposed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(child<QRadioButton>(special, "optOpposed")->isChecked());
    }

    // With one stop, Tab brings the focus straight back to cmdOK, so the walk ends after a single
    // entry. A second name in the chain would mean that the focus can leave the button.
    void aboutBoxHoldsTheFocusOnOk() {
        Program program;
        program.navigator.ShowAbout();
        QCOMPARE(tabChain(program.navigator.aboutBox()), QStringList{"cmdOK"});
    }

    void mainMenuAccessKeysOpenTheirWindows_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("Alt+B") << int(Qt::Key_B) << "frmBasic";
        QTest::newRow("Alt+S") << int(Qt::Key_S) << "frmSpecial";
        QTest::newRow("Alt+N") << int(Qt::Key_N) << "frmNormal";
    }
    void mainMenuAccessKeysOpenTheirWindows() {
        QFETCH(int, key);
        QFETCH(QString, window);
        Program program;
        QTest::keyClick(activate(program.menu()), Qt::Key(key), Qt::AltModifier);
        // An access key clicks its button the way a press shows it, after a moment.
        QTRY_COMPARE(windowsOnScreen(), QStringList{window});
    }

    void altQQuits() {
        Program program;
        QTest::keyClick(activate(program.menu()), Qt::Key_Q, Qt::AltModifier);
        // Polled because the button behind the access key is clicked only after a moment; the
        // program must then have ended exactly once.
        QTRY_COMPARE(program.ends, 1);
    }

    // Alt and the menu's letter opens it; the entry's own letter then chooses it.
    void menuKeysChooseTheirEntries_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<int>("entryKey");
        // The last two columns tell the outcomes apart: Exit leaves no window and counts one end,
        // Menu brings back frmMenu without an end, and Clear All leaves its own window standing.
        QTest::addColumn<QStringList>("onScreen");
        QTest::addColumn<int>("ends");
        QTest::newRow("menu File Exit")
            << "" << int(Qt::Key_F) << int(Qt::Key_X) << QStringList{} << 1;
        QTest::newRow("Basic File Menu")
            << "cmdBasic" << int(Qt::Key_F) << int(Qt::Key_M) << QStringList{"frmMenu"} << 0;
        QTest::newRow("Normal File Exit")
            << "cmdNormal" << int(Qt::Key_F) << int(Qt::Key_X) << QStringList{} << 1;
        QTest::newRow("Special Edit Clear All")
            << "cmdSpecial" << int(Qt::Key_E) << int(Qt::Key_C) << QStringList{"frmSpecial"} << 0;
    }
    void menuKeysChooseTheirEntries() {
        QFETCH(QString, window);
        QFETCH(int, menuKey);
        QFETCH(int, entryKey);
        QFETCH(QStringList, onScreen);
        QFETCH(int, ends);
        Program program;
        QWidget* shown = window.isEmpty() ? static_cast<QWidget*>(program.menu())
                                          : program.open(qPrintable(window));
        if (window == "cmdSpecial") {
            // The window opens with optOpposed selected. Choosing another option first makes the
            // check at the end meaningful, since Clear All then has a selection to put back.
            child<QRadioButton>(shown, "optOpen")->click();
        }
        QTest::keyClick(activate(shown), Qt::Key(menuKey), Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        // Stops the row if the menu did not open, before a key is sent to a null popup.
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key(entryKey));
        // Compared at once, without polling: a menu entry acts while its key is being handled,
        // unlike a button clicked by its access key.
        QCOMPARE(windowsOnScreen(), onScreen);
        QCOMPARE(program.ends, ends);
        if (window == "cmdSpecial") {
            QVERIFY(child<QRadioButton>(shown, "optOpposed")->isChecked());
        }
    }

    void altAShowsTheAboutBoxAndAltEIsClosedOnTheMainMenu() {
        Program program;
        QTest::keyClick(activate(program.menu()), Qt::Key_E, Qt::AltModifier);
        // Checked before Alt+A is pressed, so that a menu opened by Alt+E is noticed by itself and
        // cannot swallow the next key.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(program.menu(), Qt::Key_A, Qt::AltModifier);
        // The About box appears beside the main menu, whereas a roll window takes its place.
        QCOMPARE(windowsOnScreen(), (QStringList{"frmAbout", "frmMenu"}));
    }

    // The rows pick examples of each kind of control and give the exact name. Where a window
    // repeats a heading, the name also says which dice or which character it belongs to, as in
    // "Num Dice of 20-sided dice", because the heading alone would not tell the boxes apart.
    void namesEveryBoxListAndResult_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("Basic dice") << "cmdBasic"
                                    << "txtNumDice"
                                    << "Num Dice";
        QTest::newRow("Basic target") << "cmdBasic"
                                      << "txtTarNum"
                                      << "Target Num";
        QTest::newRow("Basic successes") << "cmdBasic"
                                         << "lblShowNumSuc"
                                         << "Num of Successes";
        QTest::newRow("Basic list") << "cmdBasic"
                                    << "lstDiceList"
                                    << "Dice rolls";
        QTest::newRow("Normal count") << "cmdNormal"
                                      << "txt20"
                                      << "Num Dice of 20-sided dice";
        QTest::newRow("Normal highest") << "cmdNormal"
                                        << "lblHigh20"
                                        << "Highest of 20-sided dice";
        QTest::newRow("Normal total") << "cmdNormal"
                                      << "lblTotal100"
                                      << "Total of 100-sided dice";
        QTest::newRow("Normal list") << "cmdNormal"
                                     << "List2"
                                     << "Dice rolls of 2-sided dice";
        QTest::newRow("Normal overall") << "cmdNormal"
                                        << "lblTotalOverall"
                                        << "Total overall";
        QTest::newRow("Normal reroll") << "cmdNormal"
                                       << "chkReroll"
                                       << "Reroll Maximum Rolls";
        QTest::newRow("Special opposed") << "cmdSpecial"
                                         << "txtOppossed1"
                                         << "Character 1 attribute";
        QTest::newRow("Special contest") << "cmdSpecial"
                                         << "txtContestTar2"
                                         << "Character 2 contest target";
        QTest::newRow("Special results") << "cmdSpecial"
                                         << "lblResults"
                                         << "Results";
        QTest::newRow("Special list") << "cmdSpecial"
                                      << "lstList2"
                                      << "Dice rolls of character 2";
    }
    void namesEveryBoxListAndResult() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        Program program;
        RollWindow* shown = program.open(qPrintable(window));
        // Looked up as a plain QWidget, since the rows mix entry boxes, labels, lists and a check
        // box.
        QCOMPARE(accessibleName(child<QWidget>(shown, qPrintable(control))), name);

        // No box, list, check box or empty result label of the window goes unnamed.
        QList<QWidget*> controls;
        for (QLineEdit* entry : shown->findChildren<QLineEdit*>()) {
            controls << entry;
        }
        for (ResultList* list : shown->findChildren<ResultList*>()) {
            controls << list;
        }
        for (QCheckBox* box : shown->findChildren<QCheckBox*>()) {
            controls << box;
        }
        // A label with text is read by that text. An empty one has nothing to fall back on, so it
        // needs a name of its own; in a newly opened window these are the places where results
        // will appear.
        for (QLabel* label : shown->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                controls << label;
            }
        }
        for (QWidget* unnamed : controls) {
            // The message gives the object name of the first control without a name, as the check
            // ends the row there.
            QVERIFY2(!accessibleName(unnamed).isEmpty(), qPrintable(unnamed->objectName()));
        }
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include below is required
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(KeyboardAccessTest)
#include "KeyboardAccessTest.moc"
