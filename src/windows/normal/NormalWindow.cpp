/*
 * Rolls a mix of dice in one press and shows the highest die and the total, for each kind and
 * overall. The index of a kind ties the parts together: it picks the controls, the entry read, the
 * dice and the tally alike. A press reads the counts, rolls into the results handed out by the
 * lists, emits pressRolled, and only then updates the labels and announces the summary.
 */
#include "NormalWindow.h"

#include "Accessibility.h"
#include "PressFacts.h"
#include "ui_NormalWindow.h"

#include <string>

NormalWindow::NormalWindow(dice::UniformSource& source)
    : RollWindow(QStringLiteral("frmNormal"), tr("Normal Dice Rolls"), QStringLiteral("Seperator1"))
    , m_ui(std::make_unique<Ui::NormalWindow>())
    , m_source(source) {
    // The controls exist only once setupUi has run, so the table below must be filled after it.
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    // The position here is the kind used to index dice::NormalSides and the tally, so the rows
    // must keep the engine's order; a swapped pair would show one die's results under another.
    m_kinds = {{
        {m_ui->txt2, m_ui->lblHigh2, m_ui->lblTotal2, m_ui->List2},
        {m_ui->txt4, m_ui->lblHigh4, m_ui->lblTotal4, m_ui->List4},
        {m_ui->txt6, m_ui->lblHigh6, m_ui->lblTotal6, m_ui->List6},
        {m_ui->txt8, m_ui->lblHigh8, m_ui->lblTotal8, m_ui->List8},
        {m_ui->txt10, m_ui->lblHigh10, m_ui->lblTotal10, m_ui->List10},
        {m_ui->txt12, m_ui->lblHigh12, m_ui->lblTotal12, m_ui->List12},
        {m_ui->txt20, m_ui->lblHigh20, m_ui->lblTotal20, m_ui->List20},
        {m_ui->txt100, m_ui->lblHigh100, m_ui->lblTotal100, m_ui->List100},
    }};
    connect(m_ui->cmdRoll, &QPushButton::clicked, this, &NormalWindow::roll);
    offerInLists({m_ui->List2, m_ui->List4, m_ui->List6, m_ui->List8, m_ui->List10, m_ui->List12,
                  m_ui->List20, m_ui->List100},
                 Offers::Log);
    setRollButton(m_ui->cmdRoll);
    setClientArea(client, m_ui->cmdMenu);
}

// Defined here because the header only declares Ui::NormalWindow, and unique_ptr needs the
// complete type to delete it.
NormalWindow::~NormalWindow() = default;

void NormalWindow::roll() {
    // Owns the characters that the views in counts point to, so it has to live until ReadNormal
    // returns.
    std::array<std::string, dice::NormalKindCount> texts;
    std::array<std::string_view, dice::NormalKindCount> counts;
    for (std::size_t kind = 0; kind < dice::NormalKindCount; ++kind) {
        texts[kind] = m_kinds[kind].count->text().toStdString();
        counts[kind] = texts[kind];
    }
    const auto entries = dice::ReadNormal(counts);
    // Leaves before a list is touched, so entries that cannot be read keep the last results on
    // show.
    if (!entries) {
        return;
    }
    // Kinds without an entry are opened for refill too, which gives RollNormal a target at each
    // index.
    std::array<dice::Results*, dice::NormalKindCount> dice{};
    for (std::size_t kind = 0; kind < dice::NormalKindCount; ++kind) {
        dice[kind] = &m_kinds[kind].list->beginRefill();
    }
    const bool reroll = m_ui->chkReroll->isChecked();
    const dice::NormalTally tally = dice::RollNormal(m_source, *entries, reroll, dice);
    const QString summary = tr("Overall total %1, highest %2").arg(tally.total).arg(tally.highest);
    PressRecord press{QLatin1StringView(presskeys::Normal),
                      QString(),
                      pressfacts::normalEntries(*entries, reroll),
                      pressfacts::normalOutcome(tally),
                      false,
                      false,
                      {}};
    for (std::size_t kind = 0; kind < dice::NormalKindCount; ++kind) {
        if ((*entries)[kind]) {
            press.dice.push_back({pressfacts::normalLabel(kind), *dice[kind]});
        }
    }
    // Comes before endRefill and the labels, so listeners learn of the roll before it is shown.
    emit pressRolled(press);
    for (std::size_t kind = 0; kind < dice::NormalKindCount; ++kind) {
        const KindControls& controls = m_kinds[kind];
        if ((*entries)[kind]) {
            controls.list->setDie(dice::NormalSides[kind], reroll);
        }
        controls.list->endRefill();
        // A skipped kind keeps the highest and total it showed before.
        if (const auto& rolled = tally.kinds[kind]) {
            accessibility::showResult(controls.highest, QString::number(rolled->highest));
            accessibility::showResult(controls.total, QString::number(rolled->total));
        }
    }
    accessibility::showResult(m_ui->lblTotalOverall, QString::number(tally.total));
    accessibility::showResult(m_ui->lblHighOverall, QString::number(tally.highest));
    announce(summary);
}

// Empties the results as well as the entries and unticks the re-roll box, so the next press starts
// without it.
void NormalWindow::clearAll() {
    for (const KindControls& controls : m_kinds) {
        controls.count->clear();
    }
    for (const KindControls& controls : m_kinds) {
        accessibility::showResult(controls.highest, QString());
    }
    for (const KindControls& controls : m_kinds) {
        accessibility::showResult(controls.total, QString());
    }
    accessibility::showResult(m_ui->lblHighOverall, QString());
    accessibility::showResult(m_ui->lblTotalOverall, QString());
    for (const KindControls& controls : m_kinds) {
        controls.list->clear();
    }
    m_ui->chkReroll->setChecked(false);
}
