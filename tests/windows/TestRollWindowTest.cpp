/*
 * Works a TestRollWindow as a user would: pick a test by radio button, fill its boxes, press the
 * roll button, then read the two lists and the message. The Special struct wraps these steps and
 * scans all the boxes to tell which are enabled or still hold text. The opposed test is the one
 * selected on opening, and several tests roll it first so that there is something on screen to be
 * replaced, kept or cleared.
 */
#include "testroll/TestRollWindow.h"
#include "ScriptedSource.h"
#include "SeededSource.h"
#include "WindowTesting.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using dice::TestKind;

namespace {

// enabledBoxes() reports names in this order, so expected lists have to follow it too. A box added
// to the window must be added here, or neither scan will notice it.
const char* const AllBoxes[] = {
    "txtOppossed1",   "txtOppossed2", "txtContestAtt1", "txtContestAtt2",   "txtContestTar1",
    "txtContestTar2", "txtOpenDice",  "txtSuccessDice", "txtSuccessTarget", "txtInitativeDice"};

} // namespace

// A Special window on screen with its controls at hand.
struct Special {
    explicit Special(dice::UniformSource& source)
        : window(source) {
        window.show();
    }

    QLineEdit* box(const char* name) const { return child<QLineEdit>(&window, name); }
    // Sends a mouse click instead of setting the checked state, so the window reacts as it does to
    // a user. Clicking the option already selected leaves it selected.
    void select(const QString& option) {
        QTest::mouseClick(child<QRadioButton>(&window, qPrintable(option)), Qt::LeftButton);
    }
    // Takes a flat list of box name and text in turn, so {"txtOpenDice", "2"} puts 2 into that
    // box. A last name without a text is ignored. The text is set directly, which also works on a
    // disabled box.
    void type(const QStringList& boxesAndTexts) {
        for (int i = 0; i + 1 < boxesAndTexts.size(); i += 2) {
            box(qPrintable(boxesAndTexts[i]))->setText(boxesAndTexts[i + 1]);
        }
    }
    void roll() { child<QPushButton>(&window, "Command1")->click(); }
    QString message() const { return results->text(); }

    // Every box outside the selected test is disabled and empty; exactly those enabled are.
    QStringList enabledBoxes() const {
        QStringList enabled;
        for (const char* name : AllBoxes) {
            if (box(name)->isEnabled()) {
                enabled << name;
            } else if (!box(name)->text().isEmpty()) {
                // Adds an entry that no expected list contains, so the comparison fails and its
                // output names the box that kept its text.
                enabled << QStringLiteral("text in disabled %1").arg(name);
            }
        }
        return enabled;
    }
    // True only when no box, enabled or not, holds text, both lists have no lines and the message
    // is blank. The selected test plays no part in it.
    bool isEmpty() const {
        for (const char* name : AllBoxes) {
            if (!box(name)->text().isEmpty()) {
                return false;
            }
        }
        return list1->count() == 0 && list2->count() == 0 && message().isEmpty();
    }

    // Declared ahead of the pointers below, which are looked up in it while the members are being
    // initialised.
    TestRollWindow window;
    ResultList* list1 = child<ResultList>(&window, "lstList1");
    ResultList* list2 = child<ResultList>(&window, "lstList2");
    QLabel* results = child<QLabel>(&window, "lblResults");
};

class TestRollWindowTest : public QObject {
    Q_OBJECT

    static void addTests() {
        // These rows serve two tests, and the one about clearing fetches only the option. The kind
        // travels as an int, which QTest can store without a metatype declaration for TestKind.
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("test");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("opposed") << "optOpposed" << int(TestKind::Opposed)
                                 << QStringList{"txtOppossed1", "txtOppossed2"};
        QTest::newRow("contest") << "optContest" << int(TestKind::Contest)
                                 << QStringList{"txtContestAtt1", "txtContestAtt2",
                                                "txtContestTar1", "txtContestTar2"};
        QTest::newRow("open") << "optOpen" << int(TestKind::Open) << QStringList{"txtOpenDice"};
        QTest::newRow("success") << "optSuccess" << int(TestKind::Success)
                                 << QStringList{"txtSuccessDice", "txtSuccessTarget"};
        QTest::newRow("initiative")
            << "optInitative" << int(TestKind::Initiative) << QStringList{"txtInitativeDice"};
    }

    // Rolls the opposed test so that the window has something to lose.
    static void fillWithAnOpposedRoll(Special& special) {
        special.select("optOpposed");
        // One die for each character. Callers without a script cannot know who wins, so only the
        // presence of a message is checked.
        special.type({"txtOppossed1", "1", "txtOppossed2", "1"});
        special.roll();
        QVERIFY(!special.message().isEmpty());
    }

private slots:
    void initTestCase() { appearance::apply(*qApp); }

    void opensWithTheOpposedTest() {
        ScriptedSource source;
        Special special(source);
        QCOMPARE(special.window.selectedTest(), TestKind::Opposed);
        QVERIFY(child<QRadioButton>(&special.window, "optOpposed")->isChecked());
        QCOMPARE(special.enabledBoxes(), (QStringList{"txtOppossed1", "txtOppossed2"}));
        QVERIFY(special.isEmpty());
        // Asks the window for its own focus widget, which is known even when the desktop has not
        // made the window active.
        QCOMPARE(special.window.focusWidget(), child<QWidget>(&special.window, "cmdMenu"));
    }

    void selectingATestEmptiesTheWindowAndEnablesOnlyItsBoxes_data() { addTests(); }
    void selectingATestEmptiesTheWindowAndEnablesOnlyItsBoxes() {
        QFETCH(QString, option);
        QFETCH(int, test);
        QFETCH(QStringList, boxes);
        ScriptedSource source;
        Special special(source);
        // Start from another test, with a roll on screen and text in its boxes.
        special.select(option == "optContest" ? "optOpen" : "optContest");
        fillWithAnOpposedRoll(special);
        // Changes an entry after the roll, so that the boxes as well as the lists and the message
        // have something to lose.
        special.type({"txtOppossed1", "5"});

        special.select(option);
        QCOMPARE(int(special.window.selectedTest()), test);
        QCOMPARE(special.enabledBoxes(), boxes);
        // In the opposed row the click falls on the option that is already selected, so no change
        // of test takes place and an empty window is not demanded.
        if (option != "optOpposed") {
            QVERIFY(special.isEmpty());
        }
    }

    void clearAllReturnsToTheOpposedTest_data() { addTests(); }
    void clearAllReturnsToTheOpposedTest() {
        QFETCH(QString, option);
        ScriptedSource source;
        Special special(source);
        special.select(option);
        // Only the opposed row has a roll on screen when it is cleared. The other rows check the
        // way back from a different test, whose boxes must be disabled again.
        if (option == "optOpposed") {
            fillWithAnOpposedRoll(special);
        }
        // Clearing selects the opposed test again but must not roll it, so the number of draws has
        // to stay the same.
        const std::size_t draws = source.draws();
        child<QAction>(&special.window, "mnuClear")->trigger();
        QCOMPARE(special.window.selectedTest(), TestKind::Opposed);
        QCOMPARE(special.enabledBoxes(), (QStringList{"txtOppossed1", "txtOppossed2"}));
        QVERIFY(special.isEmpty());
        QCOMPARE(source.draws(), draws);
    }

    void theOpposedTestCrossesTheAttributesAsTargets() {
        ScriptedSource source;
        // Five dice against 3, then three dice against 5.
        source.faces(6, {3, 1, 1, 1, 1}).faces(6, {5, 2, 6, 6, 1});
        Special special(source);
        special.type({"txtOppossed1", "5", "txtOppossed2", "3"});
        special.roll();
        QCOMPARE(lines(special.list1), (QStringList{"3", "1", "1", "1", "1"}));
        QCOMPARE(lines(special.list2), (QStringList{"5", "2", "13"}));
        QCOMPARE(special.message(), QStringLiteral("Character 2 wins with: 2 successes!  A "
                                                   "difference of: 1"));
        QCOMPARE(source.reseeds(), 1);
    }

    void eachTestRollsAndReports_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QList<int>>("faces");
        QTest::addColumn<QStringList>("list1");
        QTest::addColumn<QStringList>("list2");
        QTest::addColumn<QString>("message");
        // Here each side has its own target, not the other's attribute. The single die shows 1
        // against 6 and fails, while 2, 3, 4 and 5 all reach 2, giving 4 successes to 0.
        QTest::newRow("contest, character 2 wins")
            << "optContest" << QStringList{"txtContestAtt1", "1", "txtContestAtt2", "4",
                                           "txtContestTar1", "6", "txtContestTar2", "2"}
            << QList<int>{1, 2, 3, 4, 5} << QStringList{"1"} << QStringList{"2", "3", "4", "5"}
            << "Character 2 wins with: 4 successes! A difference of: 4";
        // Three faces for two dice: the second side's 6 is rolled on to 6 + 2 = 8. Both 4 and 8
        // reach the target of 4, so each side has one success.
        QTest::newRow("contest, tie")
            << "optContest" << QStringList{"txtContestAtt1", "1", "txtContestAtt2", "1",
                                           "txtContestTar1", "4", "txtContestTar2", "4"}
            << QList<int>{4, 6, 2} << QStringList{"4"} << QStringList{"8"}
            << "There is a tie with each side having: 1 successes!";
        QTest::newRow("open") << "optOpen" << QStringList{"txtOpenDice", "2"}
                              << QList<int>{6, 6, 1, 4} << QStringList{"13", "4"} << QStringList{}
                              << "Highest roll: 13";
        // Reaching the target is enough: of 4, 2 and 5 against 4, the 4 and the 5 count.
        QTest::newRow("success") << "optSuccess"
                                 << QStringList{"txtSuccessDice", "3", "txtSuccessTarget", "4"}
                                 << QList<int>{4, 2, 5} << QStringList{"4", "2", "5"}
                                 << QStringList{} << "Total successes: 2";
        // Sixes are not rolled on here. The same faces that make one 13 in the open test stay
        // three separate dice, and only their total is 13.
        QTest::newRow("initiative")
            << "optInitative" << QStringList{"txtInitativeDice", "3"} << QList<int>{6, 6, 1}
            << QStringList{"6", "6", "1"} << QStringList{} << "Initative Dice Total: 13";
        // Zero dice is a valid entry: the lists stay empty and a total of 0 is still reported.
        QTest::newRow("initiative, no dice")
            << "optInitative" << QStringList{"txtInitativeDice", "0"} << QList<int>{}
            << QStringList{} << QStringList{} << "Initative Dice Total: 0";
    }
    void eachTestRollsAndReports() {
        QFETCH(QString, option);
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, faces);
        QFETCH(QStringList, list1);
        QFETCH(QStringList, list2);
        QFETCH(QString, message);
        ScriptedSource source;
        // These two faces feed the opposed roll made first. Neither is a six, so that roll takes
        // exactly two and the row's own faces begin at the right place.
        source.faces(6, {2, 2});
        for (const int face : faces) {
            source.faces(6, {face});
        }
        Special special(source);
        fillWithAnOpposedRoll(special);
        special.select(option);
        special.type(entries);
        special.roll();
        QCOMPARE(lines(special.list1), list1);
        QCOMPARE(lines(special.list2), list2);
        QCOMPARE(special.message(), message);
        // Fails if the test drew fewer faces than the row lists, for instance if a six had not
        // been rolled on.
        QVERIFY(source.scriptUsedUp());
        // A roll changes neither the entries nor the selected test.
        QCOMPARE(special.box(qPrintable(entries[0]))->text(), entries[1]);
        QCOMPARE(special.window.selectedTest() == TestKind::Opposed, option == "optOpposed");
    }

    void anEmptyOrInvalidEntryLeavesThePreviousRoll_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // An empty box belonging to the selected test blocks the whole roll; it does not count as
        // zero.
        QTest::newRow("empty target") << "txtContestTar2"
                                      << "";
        QTest::newRow("blank") << "txtContestAtt1"
                               << " ";
        QTest::newRow("letters") << "txtContestTar1"
                                 << "five";
        // 65536 cut to 16 bits would become 0 and pass for a count, so it has to be refused, not
        // wrapped.
        QTest::newRow("past 16 bits") << "txtContestAtt2"
                                      << "65536";
    }
    void anEmptyOrInvalidEntryLeavesThePreviousRoll() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        ScriptedSource source;
        source.faces(6, {5, 1});
        Special special(source);
        special.select("optContest");
        special.type({"txtContestAtt1", "1", "txtContestAtt2", "1", "txtContestTar1", "4",
                      "txtContestTar2", "4"});
        special.roll();
        const QString message = special.message();
        // Spoils one of four otherwise valid entries. The second press must then leave lists and
        // message alone and neither reseed nor draw: the two draws counted are those of the first
        // press.
        special.type({box, text});
        special.roll();
        QCOMPARE(lines(special.list1), QStringList{"5"});
        QCOMPARE(lines(special.list2), QStringList{"1"});
        QCOMPARE(special.message(), message);
        QCOMPARE(source.reseeds(), 1);
        QCOMPARE(source.draws(), std::size_t{2});
    }

    void initiativeDiceArePlainAndTheTotalIsExact() {
        SeededSource source(17);
        Special special(source);
        special.select("optInitative");
        special.type({"txtInitativeDice", "32767"});
        special.roll();
        QCOMPARE(special.list1->count(), 32767);
        for (const dice::DieResult r : special.list1->results()) {
            // A six that was rolled on and added would give more than 6, so the range check also
            // proves that the dice are plain.
            QVERIFY(r >= 1 && r <= 6);
        }
        QCOMPARE(special.message(),
                 QStringLiteral("Initative Dice Total: %1").arg(sumOfLines(special.list1)));
        // Makes sure that the total really went past 16 bits; otherwise the exact match above
        // would say nothing about overflow.
        QVERIFY(sumOfLines(special.list1) > 32767);
    }
};

QTEST_MAIN(TestRollWindowTest)
#include "TestRollWindowTest.moc"
