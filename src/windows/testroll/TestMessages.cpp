/*
 * Puts a test's findings into one translated sentence: testMessage hands them to a helper struct,
 * which picks the wording by test and, for the two-sided tests, by winner as well.
 */
#include "TestMessages.h"

#include <QCoreApplication>

namespace {

// Gives the functions a tr() without a QObject: the macro declares it with a translation context
// of its own and ends in a private section, hence the access label after it.
struct TestMessages {
    Q_DECLARE_TR_FUNCTIONS(TestMessages)

public:
    static QString twoSided(bool contest, const dice::TestFindings& found);
    static QString of(dice::TestKind test, const dice::TestFindings& found);
};

// The contest's messages differ from the opposed test's in the tie and in the single blank
// of character 2's win.
QString TestMessages::twoSided(bool contest, const dice::TestFindings& found) {
    switch (found.winner) {
    case dice::Winner::Character1:
        // arg fills the lowest marker first, so the order counts: 5 successes and a difference of
        // 2 give "wins with: 5 successes!  A difference of: 2".
        return tr("Character 1 wins with: %1 successes!  A difference of: %2")
            .arg(found.successes)
            .arg(found.difference);
    case dice::Winner::Character2:
        return (contest ? tr("Character 2 wins with: %1 successes! A difference of: %2")
                        : tr("Character 2 wins with: %1 successes!  A difference of: %2"))
            .arg(found.successes)
            .arg(found.difference);
    case dice::Winner::Tie:
        break;
    }
    return (contest ? tr("There is a tie with each side having: %1 successes!")
                    : tr("There is a tie with: %1 successes!"))
        .arg(found.successes);
}

QString TestMessages::of(dice::TestKind test, const dice::TestFindings& found) {
    switch (test) {
    case dice::TestKind::Opposed:
        return twoSided(false, found);
    case dice::TestKind::Contest:
        return twoSided(true, found);
    case dice::TestKind::Open:
        return tr("Highest roll: %1").arg(found.highest);
    case dice::TestKind::Success:
        return tr("Total successes: %1").arg(found.successes);
    case dice::TestKind::Initiative:
        return tr("Initative Dice Total: %1").arg(found.total);
    }
    // A value outside the five tests gives a null string.
    return {};
}

} // namespace

QString testMessage(dice::TestKind test, const dice::TestFindings& found) {
    return TestMessages::of(test, found);
}
