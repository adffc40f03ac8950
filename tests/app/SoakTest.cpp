// Thousands of random player actions on the real windows, and many open-and-leave cycles:
// nothing crashes, what the windows show stays consistent, and nothing is left behind.
#include "AboutBox.h"
#include "Entry.h"
#include "ResultList.h"
#include "SeededSource.h"
#include "TestProgram.h"
#include "WindowTesting.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

using Program = TestProgram<SeededSource>;

namespace {

constexpr int SoakActions = 20000;
// Used for each of the three roll windows and once more for the About box, which makes 4000
// open-and-leave cycles in all.
constexpr int Cycles = 1000;

// Texts a player might type or paste into an entry box.
QString randomText(std::mt19937& rng) {
    // Edge cases for reading a whole number: blanks, lone or doubled signs, fractions, exponents,
    // hex, the 16-bit limits and the values just past them, a number too big for 64 bits, and the
    // digit three from two other scripts. The null character is joined on separately because a
    // plain C string would end at it.
    static const QStringList odd = {"",
                                    " ",
                                    "   ",
                                    "\t",
                                    "abc",
                                    "4x",
                                    "x4",
                                    "+",
                                    "-",
                                    "+-3",
                                    "--3",
                                    "1.5",
                                    "2,5",
                                    "1e3",
                                    "0x1F",
                                    "32767",
                                    "-32768",
                                    "32768",
                                    "-32769",
                                    "99999999999999999999",
                                    QStringLiteral("\u0663"),
                                    QStringLiteral("\uFF13"),
                                    QString(QChar(0)) + "3",
                                    " 7 ",
                                    "+12",
                                    "-0",
                                    "00012"};
    switch (rng() % 4) {
    case 0:
        return odd[static_cast<int>(rng() % odd.size())];
    case 1:
        // The cast comes before the subtraction because the generator's result is unsigned and 0 -
        // 5 would wrap round. The range is -5 to 39, so zero and negative entries turn up
        // regularly.
        return QString::number(static_cast<int>(rng() % 45) - 5);
    case 2:
        // One digit repeated 10000 times, far beyond what an integer type can hold; a run of zeros
        // is possible too.
        return QString(10000, QChar(static_cast<char16_t>(u'0' + rng() % 10)));
    default:
        return QString::number(rng() % 200);
    }
}

// Gives null for an empty list, which also avoids a remainder by zero. Callers must test the
// result.
template <typename T> T* pickOf(const QList<T*>& items, std::mt19937& rng) {
    return items.isEmpty() ? nullptr : items[static_cast<int>(rng() % items.size())];
}

// Searches all descendants, not just direct children. isEnabled is also false for a widget inside
// a disabled parent, so such widgets drop out too.
template <typename T> QList<T*> enabledChildren(const QWidget* window) {
    QList<T*> enabled = window->findChildren<T*>();
    enabled.removeIf([](const T* item) { return !item->isEnabled(); });
    return enabled;
}

std::vector<qint64> valuesOf(const ResultList* list) {
    std::vector<qint64> values;
    for (int row = 0; row < list->count(); ++row) {
        // Text that is not a number reads as 0, so a garbled row would show up as a wrong sum or
        // count and not as an error here.
        values.push_back(list->lineText(row).toLongLong());
    }
    return values;
}

qint64 highestOf(const std::vector<qint64>& values) {
    // The empty case is kept apart because max_element would return the end iterator, which must
    // not be dereferenced.
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

qint64 sumOf(const std::vector<qint64>& values) {
    qint64 sum = 0;
    for (const qint64 value : values) {
        sum += value;
    }
    return sum;
}

// The number at the end of a message, or after its first colon.
qint64 numberAfter(const QString& message, const QString& lead) {
    // Only the length of the lead is used; the message is not checked to start with it. With the
    // 17-character lead "Total successes: ", a message "Total successes: 3 of 5" leaves "3 of 5",
    // and the part before the first space gives 3.
    return message.mid(lead.size()).section(QLatin1Char(' '), 0, 0).toLongLong();
}

// The entry boxes that belong to each test of the Special window.
const std::map<QString, QStringList>& specialBoxes() {
    // The keys are radio button names and the values line edit names, spelled as the windows spell
    // them. They are looked up by these exact texts, so a rename in the window has to be repeated
    // here.
    static const std::map<QString, QStringList> boxes = {
        {"optOpposed", {"txtOppossed1", "txtOppossed2"}},
        {"optContest", {"txtContestAtt1", "txtContestAtt2", "txtContestTar1", "txtContestTar2"}},
        {"optOpen", {"txtOpenDice"}},
        {"optSuccess", {"txtSuccessDice", "txtSuccessTarget"}},
        {"optInitative", {"txtInitativeDice"}},
    };
    return boxes;
}

// Plays random actions and checks after each that the windows are consistent.
class Soak {
public:
    // The seed fixes the choice of actions and texts. Dice come from the program's own source, not
    // from this generator.
    explicit Soak(std::uint32_t seed)
        : m_rng(seed) {}

    // Draws one number from 0 to 99 and maps it to an action. With a roll window open, 8 to 49
    // types, 50 to 74 rolls, 75 to 84 clicks an option, 85 to 91 clears, and 92 and up leaves. At
    // the menu, anything from 8 up opens a roll window. The windows are fetched afresh on each
    // call because the previous action may have destroyed them.
    void act() {
        RollWindow* roll = m_program.navigator.rollWindow();
        AboutBox* about = m_program.navigator.aboutBox();
        QWidget* current = roll ? static_cast<QWidget*>(roll) : m_program.menu();
        const unsigned pick = m_rng() % 100;
        // Without a visible About box, picks 0 to 3 fall through to the next branch and open one
        // instead. OK and the close box are both used because one hides the box and the other
        // destroys it.
        if (about && about->isVisible() && pick < 4) {
            if (pick % 2 == 0) {
                child<QPushButton>(about, "cmdOK")->click();
            } else {
                about->close();
            }
        } else if (pick < 8) {
            child<QAction>(current, "mnuAbout")->trigger();
        } else if (!roll) {
            static const char* const buttons[] = {"cmdBasic", "cmdSpecial", "cmdNormal"};
            m_program.open(buttons[m_rng() % 3]);
            // A freshly opened window has rolled nothing, so a target remembered from an earlier
            // Basic window must not be held against it.
            m_basicTarget.reset();
        } else if (pick < 50) {
            type(roll);
        } else if (pick < 75) {
            pressRoll(roll);
        } else if (pick < 85) {
            // Radio buttons and check boxes are put in one list so that each has the same chance.
            // A window may have neither, in which case pickOf gives null and the action does
            // nothing.
            QList<QAbstractButton*> options;
            for (QRadioButton* option : roll->findChildren<QRadioButton*>()) {
                options << option;
            }
            for (QCheckBox* box : roll->findChildren<QCheckBox*>()) {
                options << box;
            }
            if (QAbstractButton* option = pickOf(options, m_rng)) {
                option->click();
            }
        } else if (pick < 92) {
            child<QAction>(roll, "mnuClear")->trigger();
            // Clear also empties the results, so from here the Basic window is expected to be
            // blank again.
            m_basicTarget.reset();
        } else if (pick < 96) {
            if (pick % 2 == 0) {
                child<QPushButton>(roll, "cmdMenu")->click();
            } else {
                child<QAction>(roll, "mnuMenu")->trigger();
            }
        } else {
            roll->close();
        }
        // Closed windows are really destroyed before the invariants are checked, so a box waiting
        // for deletion is not counted as a second one.
        processDeletions();
    }

    // The first broken invariant, or an empty text.
    QString brokenInvariant() const {
        // None of the actions in act is an exit, so any end at all is a fault.
        if (m_program.ends != 0) {
            return "the program ended";
        }
        QStringList shown = windowsOnScreen();
        // The About box may be open or not beside either kind of window, so it is left out before
        // the one expected name is compared.
        shown.removeAll("frmAbout");
        const RollWindow* roll = m_program.navigator.rollWindow();
        const QString expected = roll ? roll->objectName() : QStringLiteral("frmMenu");
        if (shown != QStringList{expected}) {
            return "on screen: " + shown.join(", ");
        }
        int aboutBoxes = 0;
        // topLevelWidgets includes hidden windows, so a forgotten box that was only hidden is
        // counted too.
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            aboutBoxes += qobject_cast<const AboutBox*>(widget) ? 1 : 0;
        }
        if (aboutBoxes > 1) {
            return QString::number(aboutBoxes) + " about boxes";
        }
        if (!roll) {
            return {};
        }
        if (roll->objectName() == "frmBasic") {
            return basicBroken(roll);
        }
        if (roll->objectName() == "frmNormal") {
            return normalBroken(roll);
        }
        return specialBroken(roll);
    }

private:
    void type(RollWindow* roll) {
        // Only enabled boxes are candidates, as a player could not type into the others. The
        // Special window disables the boxes of the tests that are not selected.
        QLineEdit* box = pickOf(enabledChildren<QLineEdit>(roll), m_rng);
        if (!box) {
            return;
        }
        const QString text = randomText(m_rng);
        // Short printable ASCII is typed key by key; anything else is pasted.
        const bool typeable =
            text.size() < 16 && std::all_of(text.begin(), text.end(), [](QChar c) {
                return c.unicode() >= u' ' && c.unicode() <= u'~';
            });
        // Half of the typeable texts are still set in one go, so both ways of entry see plain
        // input. The box is cleared first because key clicks add to what is there, while setText
        // replaces it. An empty text counts as typeable and just leaves the box cleared.
        if (typeable && m_rng() % 2 == 0) {
            box->clear();
            QTest::keyClicks(box, text);
        } else {
            box->setText(text);
        }
    }

    // Presses Roll and, in the Basic window, notes the target that the result must be judged by.
    // If either entry has no value the old target is kept, because the earlier roll is then
    // expected to stay on screen.
    void pressRoll(RollWindow* roll) {
        if (roll->objectName() == "frmBasic") {
            const dice::Entry target =
                dice::EntryValue(child<QLineEdit>(roll, "txtTarNum")->text().toStdString());
            const dice::Entry count =
                dice::EntryValue(child<QLineEdit>(roll, "txtNumDice")->text().toStdString());
            if (target.hasValue() && count.hasValue()) {
                m_basicTarget = target.value();
            }
        }
        rollButton(roll)->click();
    }

    // Counts the successes again from the listed dice. With dice 2, 3 and 6 and a target of 3, two
    // dice reach the target and the label must read 2. The remembered target is used, not the
    // entry box, since the player may have typed a new one without rolling.
    QString basicBroken(const RollWindow* roll) const {
        const QString shown = child<QLabel>(roll, "lblShowNumSuc")->text();
        const std::vector<qint64> dice = valuesOf(child<ResultList>(roll, "lstDiceList"));
        if (!m_basicTarget) {
            return shown.isEmpty() && dice.empty() ? QString() : "Basic shows an unasked roll";
        }
        const auto successes = std::count_if(dice.begin(), dice.end(),
                                             [&](qint64 die) { return die >= *m_basicTarget; });
        return shown == QString::number(successes)
                   ? QString()
                   : "Basic successes " + shown + " for " + QString::number(successes);
    }

    // Checks each die size against its own labels, then the overall labels against all the dice
    // together. If List6 holds 2 and 5, lblHigh6 must read 5 and lblTotal6 must read 7.
    QString normalBroken(const RollWindow* roll) const {
        std::vector<qint64> all;
        for (const char* sides : {"2", "4", "6", "8", "10", "12", "20", "100"}) {
            const std::vector<qint64> dice =
                valuesOf(child<ResultList>(roll, qPrintable(QStringLiteral("List") + sides)));
            // A die size with nothing listed is passed over, and its two labels are not looked at.
            if (dice.empty()) {
                continue;
            }
            all.insert(all.end(), dice.begin(), dice.end());
            const QString highest =
                child<QLabel>(roll, qPrintable(QStringLiteral("lblHigh") + sides))->text();
            const QString total =
                child<QLabel>(roll, qPrintable(QStringLiteral("lblTotal") + sides))->text();
            if (highest != QString::number(highestOf(dice)) ||
                total != QString::number(sumOf(dice))) {
                return QStringLiteral("Normal d%1 shows %2/%3").arg(sides, highest, total);
            }
        }
        const QString overallHighest = child<QLabel>(roll, "lblHighOverall")->text();
        const QString overallTotal = child<QLabel>(roll, "lblTotalOverall")->text();
        // With no dice listed, the overall labels may both be blank or both be 0: blanks are
        // accepted here, and zeros pass the comparison below, where an empty list gives 0 for
        // both.
        if (all.empty() && overallTotal.isEmpty()) {
            return overallHighest.isEmpty() ? QString() : "Normal overall highest alone";
        }
        if (overallHighest != QString::number(highestOf(all)) ||
            overallTotal != QString::number(sumOf(all))) {
            return "Normal overall shows " + overallHighest + "/" + overallTotal;
        }
        return {};
    }

    QString specialBroken(const RollWindow* roll) const {
        // Stays empty if no option is checked, and then every entry box has to be disabled and
        // blank.
        QString selected;
        for (const auto& [option, boxes] : specialBoxes()) {
            if (child<QRadioButton>(roll, qPrintable(option))->isChecked()) {
                selected = option;
            }
        }
        for (const auto& [option, boxes] : specialBoxes()) {
            for (const QString& name : boxes) {
                const auto* box = child<QLineEdit>(roll, qPrintable(name));
                // A box outside the selected test must be both disabled and empty, so switching
                // tests may not leave old text behind in a greyed box.
                if (option != selected && (box->isEnabled() || !box->text().isEmpty())) {
                    return "Special " + name + " is open outside its test";
                }
                if (option == selected && !box->isEnabled()) {
                    return "Special " + name + " is closed in its test";
                }
            }
        }
        const QString message = child<QLabel>(roll, "lblResults")->text();
        const std::vector<qint64> first = valuesOf(child<ResultList>(roll, "lstList1"));
        const std::vector<qint64> second = valuesOf(child<ResultList>(roll, "lstList2"));
        if (message.isEmpty()) {
            return first.empty() && second.empty() ? QString() : "Special dice with no message";
        }
        // Reads the message by the option selected now. The results therefore have to be cleared
        // when the option changes, or an old message would be held to the rules of another test.
        const auto agrees = [&]() -> bool {
            if (selected == "optOpen") {
                return numberAfter(message, "Highest roll: ") == highestOf(first);
            }
            if (selected == "optInitative") {
                return numberAfter(message, "Initative Dice Total: ") == sumOf(first);
            }
            if (selected == "optSuccess") {
                // Only an upper limit is checked: one listed die can give at most one success. The
                // target is not remembered for this window, so the exact count is not worked out.
                return numberAfter(message, "Total successes: ") <=
                       static_cast<qint64>(first.size());
            }
            // The two-sided tests: the winner's successes are at most the dice of a side.
            const qint64 successes = message.section(QLatin1Char(':'), 1)
                                         .trimmed()
                                         .section(QLatin1Char(' '), 0, 0)
                                         .toLongLong();
            // The number is the first word after the first colon. A message without a colon reads
            // as 0 successes and passes.
            return successes <= static_cast<qint64>(std::max(first.size(), second.size()));
        };
        return agrees() ? QString() : "Special message \"" + message + "\" disagrees";
    }

    std::mt19937 m_rng;
    Program m_program;
    // The target of the last Basic roll whose entries both had values. Empty means that no such
    // roll was made since the window was opened or cleared.
    std::optional<qint64> m_basicTarget;
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { appearance::apply(*qApp); }

    void survivesRandomActions() {
        // A fixed seed repeats the same choices on each run, so the action number in a failure
        // message can be reached again.
        Soak soak(20261222);
        for (int action = 0; action < SoakActions; ++action) {
            soak.act();
            // Checked after each single action, so the number reported, counted from 0, is that of
            // the action that broke the rule. QFAIL leaves the test at once.
            const QString broken = soak.brokenInvariant();
            if (!broken.isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("after action %1: %2").arg(action).arg(broken)));
            }
        }
    }

    void openAndLeaveLeavesNothingBehind() {
        Program program;
        // Deletions still pending from earlier work are finished before the count is taken;
        // otherwise they would lower it later and could hide a leak.
        processDeletions();
        // allWidgets counts child widgets and hidden ones as well, so even a single label left
        // behind makes the final comparison fail.
        const auto widgetsBefore = QApplication::allWidgets().size();
        for (const char* button : {"cmdBasic", "cmdNormal", "cmdSpecial"}) {
            for (int cycle = 0; cycle < Cycles; ++cycle) {
                RollWindow* window = program.open(button);
                // Rolling before leaving fills the window with results, so what a roll creates has
                // to be cleaned up too.
                rollButton(window)->click();
                child<QPushButton>(window, "cmdMenu")->click();
                processDeletions();
            }
        }
        for (int cycle = 0; cycle < Cycles; ++cycle) {
            program.navigator.ShowAbout();
            // Closes the box instead of pressing OK, because OK only hides it and the living box
            // would still be in the final count.
            program.navigator.aboutBox()->close();
            processDeletions();
        }
        QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
        QCOMPARE(windowsOnScreen(), QStringList{"frmMenu"});
    }
};

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
