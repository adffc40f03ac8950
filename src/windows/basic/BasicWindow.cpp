#include "BasicWindow.h"

#include "Accessibility.h"
#include "BasicRoll.h"
#include "ui_BasicWindow.h"

#include <algorithm>

BasicWindow::BasicWindow(dice::UniformSource& source)
    : RollWindow(QStringLiteral("frmBasic"), tr("Basic Shadowrun Rolls"),
                 QStringLiteral("Seperator1"))
    , m_ui(std::make_unique<Ui::BasicWindow>())
    , m_source(source) {
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    connect(m_ui->cmdRoll, &QPushButton::clicked, this, &BasicWindow::roll);
    setClientArea(client, m_ui->cmdMenu);
}

BasicWindow::~BasicWindow() = default;

void BasicWindow::roll() {
    const auto entries = dice::ReadBasic(m_ui->txtNumDice->text().toStdString(),
                                         m_ui->txtTarNum->text().toStdString());
    if (!entries) {
        return;
    }
    ResultList* list = m_ui->lstDiceList;
    const std::int64_t successes = dice::RollBasic(m_source, *entries, list->beginRefill());
    list->endRefill();
    accessibility::showResult(m_ui->lblShowNumSuc, QString::number(successes));
    accessibility::announce(
        m_ui->cmdRoll,
        tr("%1 dice, %2 successes").arg(std::max<int>(entries->count, 0)).arg(successes));
}

void BasicWindow::clearAll() {
    m_ui->txtNumDice->setText(QStringLiteral("4"));
    m_ui->txtTarNum->setText(QStringLiteral("3"));
    m_ui->lstDiceList->clear();
    accessibility::showResult(m_ui->lblShowNumSuc, QString());
}
