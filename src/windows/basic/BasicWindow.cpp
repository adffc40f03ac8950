#include "BasicWindow.h"

#include "Accessibility.h"
#include "BasicRoll.h"
#include "Story.h"
#include "ui_BasicWindow.h"

#include <algorithm>

BasicWindow::BasicWindow(dice::UniformSource& source)
    : RollWindow(QStringLiteral("frmBasic"), tr("Basic Shadowrun Rolls"),
                 QStringLiteral("Seperator1"))
    , m_ui(std::make_unique<Ui::BasicWindow>())
    , m_source(source) {
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    m_ui->lstDiceList->setDie(dice::SixSides, true);
    connect(m_ui->cmdRoll, &QPushButton::clicked, this, &BasicWindow::roll);
    for (QLineEdit* entry : {m_ui->txtNumDice, m_ui->txtTarNum}) {
        connect(entry, &QLineEdit::textChanged, this, &RollWindow::entriesEdited);
    }
    offerInLists({m_ui->lstDiceList}, Offers::LogOddsAndReroll);
    setClientArea(client, m_ui->cmdMenu);
}

BasicWindow::~BasicWindow() = default;

std::optional<dice::TestEntries> BasicWindow::oddsEntries() const {
    const auto entries = dice::ReadBasic(m_ui->txtNumDice->text().toStdString(),
                                         m_ui->txtTarNum->text().toStdString());
    if (!entries) {
        return std::nullopt;
    }
    return dice::TestEntries{dice::TestKind::Success, {entries->count, entries->target}};
}

void BasicWindow::roll() {
    const auto entries = dice::ReadBasic(m_ui->txtNumDice->text().toStdString(),
                                         m_ui->txtTarNum->text().toStdString());
    if (!entries) {
        return;
    }
    const std::int64_t successes =
        dice::RollBasic(m_source, *entries, m_ui->lstDiceList->beginRefill());
    m_target = entries->target;
    m_entries = tr("Dice %1, target %2").arg(entries->count).arg(entries->target);
    present(successes, m_entries, false);
}

void BasicWindow::rerollFailures() {
    if (!m_target) {
        return;
    }
    const std::int64_t successes =
        dice::RerollFailures(m_source, *m_target, m_ui->lstDiceList->beginRefill());
    present(successes, m_entries, true);
}

void BasicWindow::present(std::int64_t successes, const QString& entries, bool reroll) {
    ResultList* list = m_ui->lstDiceList;
    const dice::Results& dice = list->beginRefill();
    const bool everyOneAOne = dice::EveryDieShowsOne(dice);
    emit pressRolled({windowTitle(),
                      QString(),
                      entries,
                      tr("%1 successes").arg(successes),
                      everyOneAOne,
                      reroll,
                      {{QString(), dice}}});
    list->endRefill();
    setRerollAvailable(
        std::any_of(dice.begin(), dice.end(), [this](dice::DieResult d) { return d < *m_target; }));
    accessibility::showResult(m_ui->lblShowNumSuc, QString::number(successes));
    const auto count = static_cast<int>(dice.size());
    accessibility::announce(m_ui->cmdRoll,
                            everyOneAOne ? tr("%1 dice, every one a 1").arg(count)
                                         : tr("%1 dice, %2 successes").arg(count).arg(successes));
}

void BasicWindow::clearAll() {
    m_ui->txtNumDice->setText(QStringLiteral("4"));
    m_ui->txtTarNum->setText(QStringLiteral("3"));
    m_ui->lstDiceList->clear();
    m_target.reset();
    setRerollAvailable(false);
    accessibility::showResult(m_ui->lblShowNumSuc, QString());
}
