/*
 * Runs five kinds of test in one window: the picked option decides which boxes are open, roll()
 * reads them and rolls straight into the result lists, and present() reports the press and then
 * shows it. A re-roll goes through the same present(), but works from the entries kept at the
 * roll, not from what the boxes hold by then. The lists are opened for refilling before the dice
 * are rolled and closed in present() after the press is reported, so listeners hear of a press
 * before its dice appear. The count of successes is replaced last, because a re-roll's report
 * still needs the previous one.
 */
#include "TestRollWindow.h"

#include "Accessibility.h"
#include "BasicRoll.h"
#include "PressFacts.h"
#include "Story.h"
#include "TestMessages.h"
#include "ui_TestRollWindow.h"

#include <algorithm>
#include <string>

using dice::TestKind;

TestRollWindow::TestRollWindow(dice::UniformSource& source)
    : RollWindow(QStringLiteral("frmSpecial"), tr("Special Shadowrun Rolls"),
                 QStringLiteral("Sperator1"))
    , m_ui(std::make_unique<Ui::TestRollWindow>())
    , m_source(source) {
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    // In the order a change of test empties their boxes.
    m_tests = {
        {TestKind::Opposed, m_ui->optOpposed, {m_ui->txtOppossed1, m_ui->txtOppossed2}},
        {TestKind::Open, m_ui->optOpen, {m_ui->txtOpenDice}},
        {TestKind::Initiative, m_ui->optInitative, {m_ui->txtInitativeDice}},
        {TestKind::Contest,
         m_ui->optContest,
         {m_ui->txtContestAtt1, m_ui->txtContestAtt2, m_ui->txtContestTar1, m_ui->txtContestTar2}},
        {TestKind::Success, m_ui->optSuccess, {m_ui->txtSuccessDice, m_ui->txtSuccessTarget}},
    };

    for (const TestControls& controls : m_tests) {
        connect(controls.option, &QRadioButton::toggled, this,
                [this, test = controls.test](bool selected) {
                    // A change of test toggles two options, the one left and the one picked;
                    // acting on the picked one alone empties the window once.
                    if (selected) {
                        selectTest(test);
                        // Boxes that were already empty send no textChanged when cleared, so the
                        // change of test is told here.
                        emit entriesEdited();
                    }
                });
        for (QLineEdit* entry : controls.entries) {
            connect(entry, &QLineEdit::textChanged, this, &RollWindow::entriesEdited);
        }
    }
    offerInLists({m_ui->lstList1, m_ui->lstList2}, Offers::LogOddsAndReroll);
    // The form was set up before the handlers were connected, so its starting choice has not gone
    // through selectTest().
    giveTabFocusTo(selectedTest());
    setRollButton(m_ui->Command1);
    connect(m_ui->Command1, &QPushButton::clicked, this, &TestRollWindow::roll);
    setClientArea(client, m_ui->cmdMenu);
}

TestRollWindow::~TestRollWindow() = default;

TestKind TestRollWindow::selectedTest() const {
    const auto selected = std::find_if(m_tests.begin(), m_tests.end(),
                                       [](const TestControls& c) { return c.option->isChecked(); });
    // With no option checked the answer is Opposed, so callers have a test to work with.
    return selected != m_tests.end() ? selected->test : TestKind::Opposed;
}

const TestRollWindow::TestControls& TestRollWindow::controlsOf(TestKind test) const {
    // The result is dereferenced without a check: the test asked for must have a row in m_tests.
    return *std::find_if(m_tests.begin(), m_tests.end(),
                         [test](const TestControls& c) { return c.test == test; });
}

void TestRollWindow::selectTest(TestKind test) {
    for (const TestControls& controls : m_tests) {
        for (QLineEdit* entry : controls.entries) {
            entry->clear();
        }
    }
    m_ui->lstList1->clear();
    m_ui->lstList2->clear();
    // The dice of the last success test have just left the list, so a re-roll must find nothing to
    // work on.
    m_rerollable.reset();
    setReroll(Reroll::NothingRolled);
    accessibility::showResult(m_ui->lblResults, QString());
    for (const TestControls& controls : m_tests) {
        for (QLineEdit* entry : controls.entries) {
            entry->setEnabled(controls.test == test);
        }
    }
    giveTabFocusTo(test);
}

void TestRollWindow::giveTabFocusTo(TestKind test) {
    // Tab enters the group on the selected test, as in every desktop's option groups; the
    // arrow keys move between the tests.
    for (const TestControls& controls : m_tests) {
        controls.option->setFocusPolicy(controls.test == test ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

std::optional<dice::TestEntries> TestRollWindow::readEntries() const {
    const std::vector<QLineEdit*>& entries = controlsOf(selectedTest()).entries;
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const QLineEdit* entry : entries) {
        texts.push_back(entry->text().toStdString());
    }
    // The views point into the strings, so they are taken once texts is full, and texts must live
    // until ReadTest returns.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return dice::ReadTest(selectedTest(), views);
}

std::optional<dice::TestEntries> TestRollWindow::oddsEntries() const {
    return readEntries();
}

void TestRollWindow::roll() {
    const auto read = readEntries();
    // Entries that cannot be read leave the lists, the message and the chance of a re-roll as they
    // were.
    if (!read) {
        return;
    }
    // The dice are written into the lists' own storage; present() reads them there and ends both
    // refills.
    const dice::TestFindings found = dice::RollTest(m_source, *read, m_ui->lstList1->beginRefill(),
                                                    m_ui->lstList2->beginRefill());
    m_rerollable.reset();
    if (read->test == TestKind::Success) {
        m_rerollable = read;
    }
    present(*read, found, std::nullopt);
}

void TestRollWindow::rerollFailures() {
    if (!m_rerollable) {
        return;
    }
    dice::TestFindings found;
    dice::Results& dice = m_ui->lstList1->beginRefill();
    // Taken before the re-roll, which overwrites the failed dice. For a success test values[0] is
    // the dice and values[1] the target.
    const QByteArray rolledAgain = pressfacts::rolledAgainMask(dice, m_rerollable->values[1]);
    found.successes = dice::RerollFailures(m_source, m_rerollable->values[1], dice);
    present(*m_rerollable, found, rolledAgain);
}

void TestRollWindow::present(const dice::TestEntries& entries, const dice::TestFindings& found,
                             const std::optional<QByteArray>& rolledAgain) {
    const bool reroll = rolledAgain.has_value();
    ResultList* list1 = m_ui->lstList1;
    ResultList* list2 = m_ui->lstList2;
    const bool initiative = entries.test == TestKind::Initiative;
    list1->setDie(dice::SixSides, !initiative);
    list2->setDie(dice::SixSides, !initiative);
    const bool twoSided = entries.test == TestKind::Opposed || entries.test == TestKind::Contest;
    const dice::Results& dice1 = list1->beginRefill();
    const bool everyOneAOne = entries.test == TestKind::Success && dice::EveryDieShowsOne(dice1);
    const QString message = testMessage(entries.test, found);
    // Built while m_successes still holds the count from before a re-roll, which its outcome is
    // given beside the new one.
    PressRecord press{QLatin1StringView(presskeys::Special),
                      pressfacts::testKey(entries.test),
                      pressfacts::testEntries(entries),
                      reroll ? pressfacts::rerollOutcome(found.successes, m_successes, *rolledAgain)
                             : pressfacts::testOutcome(entries.test, found),
                      everyOneAOne,
                      reroll,
                      {}};
    if (twoSided) {
        press.dice = {{pressfacts::characterLabel(1), dice1},
                      {pressfacts::characterLabel(2), list2->beginRefill()}};
    } else {
        press.dice = {{QString(), dice1}};
    }
    // Sent before endRefill(), so a press is in the log by the time the lists show it.
    emit pressRolled(press);
    list1->endRefill();
    list2->endRefill();
    if (m_rerollable) {
        const dice::Number target = m_rerollable->values[1];
        // With a target of 4, dice of 5, 3 and 1 leave two to roll again; 5 and 4 leave none, and
        // the re-roll is refused for that reason.
        setReroll(std::any_of(dice1.begin(), dice1.end(),
                              [target](dice::DieResult d) { return d < target; })
                      ? Reroll::Available
                      : Reroll::NothingBelowTarget);
    } else {
        setReroll(Reroll::NothingRolled);
    }
    accessibility::showResult(m_ui->lblResults, message);
    if (reroll) {
        announce(rerolled(m_successes, found.successes, everyOneAOne));
    } else {
        announce(everyOneAOne ? tr("%1, every one a 1").arg(message) : message);
    }
    // Last of all, since both the press and the announcement of a re-roll compare with the old
    // count.
    m_successes = found.successes;
}

void TestRollWindow::clearAll() {
    // Selecting the opposed test when another was selected empties the window through its own
    // handler; emptying it here as well covers the opposed test already being selected.
    m_ui->optOpposed->setChecked(true);
    selectTest(TestKind::Opposed);
}
