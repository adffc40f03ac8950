/*
 * Drives a real dice window through its own text fields, buttons and menu action, then compares
 * what it shows with what the injected number source was asked for. Each test builds a source
 * first and a window on it second, so the source outlives the window that draws from it. Scripted
 * faces make exact results checkable, while seeded sources serve tests whose claims hold for
 * whatever is rolled. The source's reseed and draw counts reveal whether an action rolled at all.
 */
#include "basic/BasicWindow.h"
#include "ScriptedSource.h"
#include "SeededSource.h"
#include "WindowTesting.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// A Basic window on screen with its controls at hand.
struct Basic {
    explicit Basic(dice::UniformSource& source)
        : window(source) {
        window.show();
    }

    // setText bypasses any validator or input mask check on typing, so bad entries reach the
    // window's own parsing. The click is handled before this returns, so results can be compared
    // at once.
    void roll(const QString& numDice, const QString& target) {
        dice->setText(numDice);
        this->target->setText(target);
        rollButton->click();
    }

    // Must stay the first member: members initialize in declaration order, and the lookups below
    // search this window for their controls.
    BasicWindow window;
    QLineEdit* dice = child<QLineEdit>(&window, "txtNumDice");
    QLineEdit* target = child<QLineEdit>(&window, "txtTarNum");
    QPushButton* rollButton = child<QPushButton>(&window, "cmdRoll");
    ResultList* list = child<ResultList>(&window, "lstDiceList");
    QLabel* successes = child<QLabel>(&window, "lblShowNumSuc");
};

class BasicWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so every window is built with the appearance already
    // applied.
    void initTestCase() { appearance::apply(*qApp); }

    void opensWithFourDiceAgainstThree() {
        ScriptedSource source;
        Basic basic(source);
        QCOMPARE(basic.dice->text(), QStringLiteral("4"));
        QCOMPARE(basic.target->text(), QStringLiteral("3"));
        QCOMPARE(basic.list->count(), 0);
        QCOMPARE(basic.successes->text(), QString());
        QCOMPARE(basic.window.focusWidget(), child<QWidget>(&basic.window, "cmdMenu"));
    }

    void rollListsEveryDieAndCountsTheSuccesses() {
        ScriptedSource source;
        // A six is rolled again and added on. The four dice become 6+6+3=15, 2, 5 and 6+1=7, and
        // three of them reach the default target of 3.
        source.faces(6, {6, 6, 3, 2, 5, 6, 1});
        Basic basic(source);
        QTest::mouseClick(basic.rollButton, Qt::LeftButton);
        QCOMPARE(lines(basic.list), (QStringList{"15", "2", "5", "7"}));
        QCOMPARE(basic.successes->text(), QStringLiteral("3"));
        QCOMPARE(source.reseeds(), 1);
        // The entries keep what the player typed.
        QCOMPARE(basic.dice->text(), QStringLiteral("4"));
    }

    void aSecondRollReplacesTheFirst() {
        ScriptedSource source;
        // The first roll uses 1, 2, 3, 4 and the second 5, 4, so only the 5 meets the second
        // target.
        source.faces(6, {1, 2, 3, 4, 5, 4});
        Basic basic(source);
        basic.roll("4", "3");
        basic.roll("2", "5");
        QCOMPARE(lines(basic.list), (QStringList{"5", "4"}));
        QCOMPARE(basic.successes->text(), QStringLiteral("1"));
    }

    void anEmptyOrInvalidEntryLeavesTheWindowAsItWas_data() {
        QTest::addColumn<QString>("numDice");
        QTest::addColumn<QString>("target");
        QTest::newRow("dice empty") << ""
                                    << "3";
        QTest::newRow("target empty") << "4"
                                      << "";
        QTest::newRow("one blank") << " "
                                   << "3";
        QTest::newRow("letters") << "four"
                                 << "3";
        QTest::newRow("fraction") << "4"
                                  << "2.5";
        // One more than the largest count accepted, 32767.
        QTest::newRow("past 16 bits") << "32768"
                                      << "3";
        QTest::newRow("10000 digits") << QString(10000, '9') << "3";
    }
    void anEmptyOrInvalidEntryLeavesTheWindowAsItWas() {
        QFETCH(QString, numDice);
        QFETCH(QString, target);
        ScriptedSource source;
        source.faces(6, {2, 4});
        Basic basic(source);
        basic.roll("2", "3");
        basic.roll(numDice, target);
        QCOMPARE(lines(basic.list), (QStringList{"2", "4"}));
        QCOMPARE(basic.successes->text(), QStringLiteral("1"));
        QCOMPARE(source.reseeds(), 1);
        // Still the two draws of the valid roll: a rejected entry neither reseeds nor draws, and
        // its text stays in the field.
        QCOMPARE(source.draws(), std::size_t{2});
        QCOMPARE(basic.dice->text(), numDice);
    }

    void aCountOfZeroOrLessRollsNoDice_data() {
        QTest::addColumn<QString>("numDice");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
    }
    void aCountOfZeroOrLessRollsNoDice() {
        QFETCH(QString, numDice);
        ScriptedSource source;
        Basic basic(source);
        basic.roll("3", "3");
        basic.roll(numDice, "3");
        QCOMPARE(basic.list->count(), 0);
        // A roll of no dice counts "0" successes, unlike a new or cleared window, where the label
        // is empty.
        QCOMPARE(basic.successes->text(), QStringLiteral("0"));
    }

    void aTargetOfOneOrLessMakesEveryDieASuccess() {
        SeededSource source(11);
        Basic basic(source);
        // The lowest total is 1, so every die passes whatever the seed yields.
        basic.roll("25", "-4");
        QCOMPARE(basic.successes->text(), QStringLiteral("25"));
    }

    void theLargestRollListsEveryDieAndNoMultipleOfSix() {
        SeededSource source(3);
        Basic basic(source);
        basic.roll("32767", "7");
        QCOMPARE(basic.list->count(), 32767);
        int sixes = 0;
        for (const dice::DieResult r : basic.list->results()) {
            // Each six adds another throw, so a total is a multiple of six plus a last face of 1
            // to 5.
            QVERIFY(r % 6 != 0);
            sixes += r >= 7 ? 1 : 0;
        }
        QCOMPARE(basic.successes->text(), QString::number(sixes));
        QCOMPARE(basic.list->lineText(32766), QString::number(basic.list->results().back()));
    }

    void clearAllRestoresTheDesignAndRollsNothing() {
        ScriptedSource source;
        Basic basic(source);
        basic.roll("6", "2");
        child<QAction>(&basic.window, "mnuClear")->trigger();
        QCOMPARE(basic.dice->text(), QStringLiteral("4"));
        QCOMPARE(basic.target->text(), QStringLiteral("3"));
        QCOMPARE(basic.list->count(), 0);
        QCOMPARE(basic.successes->text(), QString());
        // One reseed and six draws belong to the roll above; clearing adds none.
        QCOMPARE(source.reseeds(), 1);
        QCOMPARE(source.draws(), std::size_t{6});
    }
};

// Creates the QApplication that qApp and the widgets need, then runs the slots.
QTEST_MAIN(BasicWindowTest)
#include "BasicWindowTest.moc"
