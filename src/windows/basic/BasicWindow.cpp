/*
 * Rolls a number of dice against a target and shows them in one list with the count of successes.
 * roll() and rerollFailures() both write into the dice that the list's beginRefill() hands out,
 * then pass to present(), which reports the press, refreshes the list, sets the re-roll state and
 * announces the outcome. The target, entries and successes of the last press are kept for the
 * re-roll.
 */
#include "BasicWindow.h"

#include "Accessibility.h"
#include "BasicRoll.h"
#include "PressFacts.h"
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
        // textChanged also fires for setText(), so Clear All reports changed entries too.
        connect(entry, &QLineEdit::textChanged, this, &RollWindow::entriesEdited);
    }
    offerInLists({m_ui->lstDiceList}, Offers::LogOddsAndReroll);
    setRollButton(m_ui->cmdRoll);
    setClientArea(client, m_ui->cmdMenu);
}

BasicWindow::~BasicWindow() = default;

// Reads the fields as they stand now, not the entries of the last press.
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
    // Entries that cannot be read leave the previous dice and result on show.
    if (!entries) {
        return;
    }
    const std::int64_t successes =
        dice::RollBasic(m_source, *entries, m_ui->lstDiceList->beginRefill());
    // A re-roll uses this target even if the field has been edited since.
    m_target = entries->target;
    m_entries = *entries;
    present(successes, std::nullopt);
}

void BasicWindow::rerollFailures() {
    // Without a target there is no press to re-roll: none was made yet, or Clear All removed it.
    if (!m_target) {
        return;
    }
    dice::Results& dice = m_ui->lstDiceList->beginRefill();
    // Must be taken before RerollFailures() changes the dice, or a failure that became a success
    // would be missing from it.
    const QByteArray rolledAgain = pressfacts::rolledAgainMask(dice, *m_target);
    const std::int64_t successes = dice::RerollFailures(m_source, *m_target, dice);
    present(successes, rolledAgain);
}

void BasicWindow::present(std::int64_t successes, const std::optional<QByteArray>& rolledAgain) {
    const bool reroll = rolledAgain.has_value();
    ResultList* list = m_ui->lstDiceList;
    const dice::Results& dice = list->beginRefill();
    const bool everyOneAOne = dice::EveryDieShowsOne(dice);
    // Sent before endRefill() and the announcement, so listeners hear of the press before it is
    // shown, and before setReroll(), which relies on it.
    emit pressRolled({QLatin1StringView(presskeys::Basic),
                      QString(),
                      pressfacts::basicEntries(m_entries.count, m_entries.target),
                      reroll ? pressfacts::rerollOutcome(successes, m_successes, *rolledAgain)
                             : pressfacts::successOutcome(successes),
                      everyOneAOne,
                      reroll,
                      {{QString(), dice}}});
    list->endRefill();
    setReroll(
        std::any_of(dice.begin(), dice.end(), [this](dice::DieResult d) { return d < *m_target; })
            ? Reroll::Available
            : Reroll::NothingBelowTarget);
    accessibility::showResult(m_ui->lblShowNumSuc, QString::number(successes));
    announce(reroll ? rerolled(m_successes, successes, everyOneAOne)
                    : diceAndSuccesses(list->count(), successes, everyOneAOne));
    // Set last, because the outcome and the summary above need the earlier count: 4 then 7 must
    // give a gain of 3, not 0.
    m_successes = successes;
}

void BasicWindow::clearAll() {
    m_ui->txtNumDice->setText(QStringLiteral("4"));
    m_ui->txtTarNum->setText(QStringLiteral("3"));
    m_ui->lstDiceList->clear();
    m_target.reset();
    // present() has already used up the last press's mark, so Ctrl+R now answers that nothing has
    // been rolled.
    setReroll(Reroll::NothingRolled);
    accessibility::showResult(m_ui->lblShowNumSuc, QString());
}
