/*
 * Drives a real NormalWindow through its child widgets: a test fills the boxes, presses the roll
 * button and compares the lists and labels with what the dice source gave. Scripted sources fix
 * the exact faces and count draws and reseeds, while seeded ones supply many results on which only
 * general rules are checked. The Normal struct finds the controls by object name, and the source
 * is made before it because the window draws from that source at every later press.
 */
#include "normal/NormalWindow.h"
#include "NormalRoll.h"
#include "ScriptedSource.h"
#include "SeededSource.h"
#include "WindowTesting.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {

constexpr auto& Sides = dice::NormalSides;

// Joins a prefix and a number of sides into an object name, so "txt" and 6 give "txt6". The
// accessors below rely on the window naming its controls this way for each kind.
QByteArray name(const char* prefix, int sides) {
    return prefix + QByteArray::number(sides);
}

} // namespace

// A Normal window on screen with its controls at hand.
struct Normal {
    explicit Normal(dice::UniformSource& source)
        : window(source) {
        window.show();
    }

    QLineEdit* box(int sides) const { return child<QLineEdit>(&window, name("txt", sides)); }
    QLabel* highest(int sides) const { return child<QLabel>(&window, name("lblHigh", sides)); }
    QLabel* total(int sides) const { return child<QLabel>(&window, name("lblTotal", sides)); }
    ResultList* list(int sides) const { return child<ResultList>(&window, name("List", sides)); }
    void roll() { child<QPushButton>(&window, "cmdRoll")->click(); }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // pointers below are looked up among this window's children.
    NormalWindow window;
    QCheckBox* reroll = child<QCheckBox>(&window, "chkReroll");
    QLabel* highestOverall = child<QLabel>(&window, "lblHighOverall");
    QLabel* totalOverall = child<QLabel>(&window, "lblTotalOverall");
};

class NormalWindowTest : public QObject {
    Q_OBJECT

    // Every rolled kind's labels agree with its list, and the overall row with the kinds.
    static void checkLabelsAgreeWithLists(const Normal& normal) {
        // Summed in 64 bits, so that the expected values cannot overflow even on the largest
        // press.
        qint64 overallTotal = 0;
        qint64 overallHighest = 0;
        for (const int sides : Sides) {
            const ResultList* list = normal.list(sides);
            // A kind with an empty list is skipped because its labels may still show an earlier
            // roll, and because max_element on an empty range would give an end iterator that must
            // not be dereferenced.
            if (list->count() == 0) {
                continue;
            }
            const auto& results = list->results();
            const qint64 highest = *std::max_element(results.begin(), results.end());
            QCOMPARE(normal.highest(sides)->text(), QString::number(highest));
            QCOMPARE(normal.total(sides)->text(), QString::number(sumOfLines(list)));
            overallTotal += sumOfLines(list);
            overallHighest = std::max(overallHighest, highest);
        }
        // Both sums start at 0, so a press that rolled no kind is expected to show 0 in the
        // overall row. A QCOMPARE that fails in this helper returns from the helper alone; the
        // calling test is marked as failed but runs on.
        QCOMPARE(normal.totalOverall->text(), QString::number(overallTotal));
        QCOMPARE(normal.highestOverall->text(), QString::number(overallHighest));
    }

private slots:
    void initTestCase() { appearance::apply(*qApp); }

    void everyFilledKindIsListedWithItsHighestAndTotal() {
        SeededSource source(8);
        Normal normal(source);
        for (const int sides : Sides) {
            normal.box(sides)->setText("5");
        }
        normal.roll();
        for (const int sides : Sides) {
            QCOMPARE(normal.list(sides)->count(), 5);
            for (const dice::DieResult r : normal.list(sides)->results()) {
                QVERIFY(r >= 1 && r <= sides);
            }
        }
        checkLabelsAgreeWithLists(normal);
    }

    void drawsFollowTheOrderOfTheKinds() {
        ScriptedSource source;
        // The script runs d2, d20, d100, while the boxes are filled in the opposite order, so the
        // order of typing must not matter. The overall total is 2 + 17 + 3 + 88 = 110.
        source.faces(2, {2}).faces(20, {17, 3}).faces(100, {88});
        Normal normal(source);
        normal.box(100)->setText("1");
        normal.box(20)->setText("2");
        normal.box(2)->setText("1");
        normal.roll();
        QCOMPARE(lines(normal.list(2)), QStringList{"2"});
        QCOMPARE(lines(normal.list(20)), (QStringList{"17", "3"}));
        QCOMPARE(lines(normal.list(100)), QStringList{"88"});
        QCOMPARE(normal.highestOverall->text(), QStringLiteral("88"));
        QCOMPARE(normal.totalOverall->text(), QStringLiteral("110"));
        QCOMPARE(source.reseeds(), 1);
    }

    void anEmptiedBoxEmptiesItsListButKeepsItsLabels() {
        ScriptedSource source;
        source.faces(6, {5, 6}).faces(8, {3}).faces(8, {7});
        Normal normal(source);
        normal.box(6)->setText("2");
        normal.box(8)->setText("1");
        normal.roll();
        QCOMPARE(normal.highest(6)->text(), QStringLiteral("6"));
        QCOMPARE(normal.total(6)->text(), QStringLiteral("11"));

        // The second press rolls only the d8, which gives 7. The d6 labels keep 6 and 11 from the
        // first press, yet the overall row counts only what was just rolled: 7, not 11 + 7 = 18.
        normal.box(6)->clear();
        normal.roll();
        QCOMPARE(normal.list(6)->count(), 0);
        QCOMPARE(normal.highest(6)->text(), QStringLiteral("6"));
        QCOMPARE(normal.total(6)->text(), QStringLiteral("11"));
        QCOMPARE(lines(normal.list(8)), QStringList{"7"});
        QCOMPARE(normal.highestOverall->text(), QStringLiteral("7"));
        QCOMPARE(normal.totalOverall->text(), QStringLiteral("7"));
    }

    void allBoxesEmptyGiveZeroOverall() {
        ScriptedSource source;
        Normal normal(source);
        // A press with nothing entered still reseeds the source once but draws nothing. The
        // overall labels turn to 0, while those of a kind stay blank.
        normal.roll();
        QCOMPARE(normal.highestOverall->text(), QStringLiteral("0"));
        QCOMPARE(normal.totalOverall->text(), QStringLiteral("0"));
        QCOMPARE(normal.highest(4)->text(), QString());
        QCOMPARE(source.reseeds(), 1);
        QCOMPARE(source.draws(), std::size_t{0});
    }

    void aCountOfZeroOrLessShowsZero_data() {
        QTest::addColumn<QString>("count");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-3";
    }
    void aCountOfZeroOrLessShowsZero() {
        QFETCH(QString, count);
        ScriptedSource source;
        Normal normal(source);
        normal.box(12)->setText(count);
        // A count of zero or less is a valid entry, unlike an empty box: the kind's labels are
        // written as 0 instead of being left as they were.
        normal.roll();
        QCOMPARE(normal.list(12)->count(), 0);
        QCOMPARE(normal.highest(12)->text(), QStringLiteral("0"));
        QCOMPARE(normal.total(12)->text(), QStringLiteral("0"));
    }

    void rerollTickedNeverGivesAWholeMultipleOfTheSides() {
        SeededSource source(21);
        Normal normal(source);
        for (const int sides : Sides) {
            // With 400 dice of each kind it is very likely that even the d100 shows its top face
            // at least once, so the rule is really put to work.
            normal.box(sides)->setText("400");
        }
        normal.reroll->setChecked(true);
        normal.roll();
        for (const int sides : Sides) {
            for (const dice::DieResult r : normal.list(sides)->results()) {
                // On a d6 this rejects 6 and 12 but lets 7 or 13 through: results above the number
                // of sides are accepted when the box is ticked.
                QVERIFY2(r % sides != 0, qPrintable(QString("d%1 gave %2").arg(sides).arg(r)));
            }
        }
        QVERIFY(normal.reroll->isChecked());
        checkLabelsAgreeWithLists(normal);
    }

    void anInvalidBoxLeavesTheWindowAsItWas_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one blank") << " ";
        QTest::newRow("letters") << "six";
        QTest::newRow("fraction") << "1.5";
        // Below the 16-bit minimum of -32768, so it is refused, whereas a small negative count
        // such as -3 is accepted.
        QTest::newRow("past 16 bits") << "-40000";
    }
    void anInvalidBoxLeavesTheWindowAsItWas() {
        QFETCH(QString, text);
        ScriptedSource source;
        source.faces(4, {3});
        Normal normal(source);
        normal.box(4)->setText("1");
        normal.roll();
        normal.box(10)->setText(text);
        // The d4 box still holds a valid 1, so a partly handled press would draw again. One reseed
        // and one draw in total show that the entries are all checked before the source is
        // touched.
        normal.roll();
        QCOMPARE(lines(normal.list(4)), QStringList{"3"});
        QCOMPARE(normal.totalOverall->text(), QStringLiteral("3"));
        QCOMPARE(normal.highest(10)->text(), QString());
        QCOMPARE(source.reseeds(), 1);
        QCOMPARE(source.draws(), std::size_t{1});
    }

    void theLargestPressShowsExactTotals() {
        SeededSource source(5);
        Normal normal(source);
        for (const int sides : Sides) {
            // The largest signed 16-bit count. As each die gives at least 1, the overall total
            // must pass 32767, and a sum kept in 16 bits would show up as wrong.
            normal.box(sides)->setText("32767");
        }
        normal.reroll->setChecked(true);
        normal.roll();
        for (const int sides : Sides) {
            QCOMPARE(normal.list(sides)->count(), 32767);
        }
        QVERIFY(normal.totalOverall->text().toLongLong() > 32767);
        checkLabelsAgreeWithLists(normal);
    }

    void clearAllReturnsToTheOpeningState() {
        ScriptedSource source;
        Normal normal(source);
        for (const int sides : Sides) {
            normal.box(sides)->setText("2");
        }
        normal.reroll->setChecked(true);
        normal.roll();
        // Taken after the roll, so that the later comparison shows that clearing draws no dice.
        const std::size_t draws = source.draws();
        child<QAction>(&normal.window, "mnuClear")->trigger();
        for (const int sides : Sides) {
            QCOMPARE(normal.box(sides)->text(), QString());
            QCOMPARE(normal.highest(sides)->text(), QString());
            QCOMPARE(normal.total(sides)->text(), QString());
            QCOMPARE(normal.list(sides)->count(), 0);
        }
        // Clearing leaves the overall labels blank, not at the 0 that a press with empty boxes
        // would show.
        QCOMPARE(normal.highestOverall->text(), QString());
        QCOMPARE(normal.totalOverall->text(), QString());
        QVERIFY(!normal.reroll->isChecked());
        QCOMPARE(source.draws(), draws);
        QCOMPARE(source.reseeds(), 1);
    }
};

QTEST_MAIN(NormalWindowTest)
#include "NormalWindowTest.moc"
