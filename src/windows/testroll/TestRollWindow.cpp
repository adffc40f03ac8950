#include "TestRollWindow.h"

#include "Accessibility.h"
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
                    if (selected) {
                        selectTest(test);
                    }
                });
    }
    giveTabFocusTo(selectedTest());
    connect(m_ui->Command1, &QPushButton::clicked, this, &TestRollWindow::roll);
    setClientArea(client, m_ui->cmdMenu);
}

TestRollWindow::~TestRollWindow() = default;

TestKind TestRollWindow::selectedTest() const {
    const auto selected = std::find_if(m_tests.begin(), m_tests.end(),
                                       [](const TestControls& c) { return c.option->isChecked(); });
    return selected != m_tests.end() ? selected->test : TestKind::Opposed;
}

const TestRollWindow::TestControls& TestRollWindow::controlsOf(TestKind test) const {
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

void TestRollWindow::roll() {
    const std::vector<QLineEdit*>& entries = controlsOf(selectedTest()).entries;
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const QLineEdit* entry : entries) {
        texts.push_back(entry->text().toStdString());
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const auto read = dice::ReadTest(selectedTest(), views);
    if (!read) {
        return;
    }
    ResultList* list1 = m_ui->lstList1;
    ResultList* list2 = m_ui->lstList2;
    const dice::TestFindings found =
        dice::RollTest(m_source, *read, list1->beginRefill(), list2->beginRefill());
    list1->endRefill();
    list2->endRefill();
    const QString message = testMessage(read->test, found);
    accessibility::showResult(m_ui->lblResults, message);
    accessibility::announce(m_ui->Command1, message);
}

void TestRollWindow::clearAll() {
    // Selecting the opposed test when another was selected empties the window through its own
    // handler; emptying it here as well covers the opposed test already being selected.
    m_ui->optOpposed->setChecked(true);
    selectTest(TestKind::Opposed);
}
