/*
 * Checks the exact text testMessage() gives for each kind of test. Every data row pairs a kind and
 * its findings with the expected sentence, and one test function compares them, so a new wording
 * needs only a new row.
 */
#include "testroll/TestMessages.h"

#include <QTest>

using dice::TestFindings;
using dice::TestKind;
using dice::Winner;

// Lets QTest carry the type in its data columns, where addColumn and QFETCH look it up as a
// metatype. It has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(TestKind)
Q_DECLARE_METATYPE(TestFindings)

// The Special window's words for what a test found, letter for letter.
class TestMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void wordsEachFinding_data() {
        QTest::addColumn<TestKind>("test");
        QTest::addColumn<TestFindings>("found");
        QTest::addColumn<QString>("message");
        // Fills only the fields that a test between two sides reports; the others keep their
        // defaults.
        const auto won = [](Winner w, qint64 successes, qint64 difference) {
            return TestFindings{.winner = w, .successes = successes, .difference = difference};
        };
        QTest::newRow("opposed, character 1 wins")
            << TestKind::Opposed << won(Winner::Character1, 2, 2)
            << "Character 1 wins with: 2 successes!  A difference of: 2";
        QTest::newRow("opposed, character 2 wins")
            << TestKind::Opposed << won(Winner::Character2, 3, 1)
            << "Character 2 wins with: 3 successes!  A difference of: 1";
        QTest::newRow("opposed tie")
            << TestKind::Opposed << won(Winner::Tie, 0, 0) << "There is a tie with: 0 successes!";
        QTest::newRow("contest, character 1 wins")
            << TestKind::Contest << won(Winner::Character1, 1, 1)
            << "Character 1 wins with: 1 successes!  A difference of: 1";
        // This sentence has one space before "A difference", where the other winning sentences
        // have two. The comparison is exact, so evening out the spacing would fail the row.
        QTest::newRow("contest, character 2 wins with one blank")
            << TestKind::Contest << won(Winner::Character2, 4, 4)
            << "Character 2 wins with: 4 successes! A difference of: 4";
        QTest::newRow("contest tie") << TestKind::Contest << won(Winner::Tie, 2, 0)
                                     << "There is a tie with each side having: 2 successes!";
        // From here on each row sets just the one field its sentence reports.
        QTest::newRow("open") << TestKind::Open << TestFindings{.highest = 9} << "Highest roll: 9";
        QTest::newRow("success") << TestKind::Success << TestFindings{.successes = 0}
                                 << "Total successes: 0";
        // 196602 is 6 × 32767, the total when the largest 16-bit count of dice all show 6. Cut to
        // 16 signed bits it would read -6.
        QTest::newRow("initiative, exact past 16 bits")
            << TestKind::Initiative << TestFindings{.total = 196602}
            << "Initative Dice Total: 196602";
    }

    void wordsEachFinding() {
        QFETCH(TestKind, test);
        QFETCH(TestFindings, found);
        QFETCH(QString, message);
        QCOMPARE(testMessage(test, found), message);
    }
};

QTEST_MAIN(TestMessagesTest)
#include "TestMessagesTest.moc"
