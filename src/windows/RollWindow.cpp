#include "RollWindow.h"

#include "ResultList.h"
#include "WindowChrome.h"
#include "ui_RollWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>

RollWindow::RollWindow(const QString& objectName, const QString& caption,
                       const QString& separatorName)
    : m_frame(std::make_unique<Ui::RollWindow>()) {
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    m_frame->setupUi(this);
    setWindowTitle(caption);
    for (QAction* action : m_frame->mnuFile->actions()) {
        if (action->isSeparator()) {
            action->setObjectName(separatorName);
        }
    }

    connect(m_frame->mnuMenu, &QAction::triggered, this, &RollWindow::leaveRequested);
    connect(m_frame->mnuExit, &QAction::triggered, this, &RollWindow::exitRequested);
    connect(m_frame->mnuAbout, &QAction::triggered, this, &RollWindow::aboutRequested);
    connect(m_frame->mnuClear, &QAction::triggered, this, [this] { clearAll(); });

    // Not in the design's menus: reached from the lists' context menus, and by these keys
    // anywhere in the window, which nothing else in it uses.
    m_log = new QAction(tr("Roll Log\u2026"), this);
    m_log->setObjectName(QStringLiteral("actRollLog"));
    m_log->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(m_log, &QAction::triggered, this, &RollWindow::logRequested);
    m_odds = new QAction(tr("Odds\u2026"), this);
    m_odds->setObjectName(QStringLiteral("actOdds"));
    m_odds->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_odds, &QAction::triggered, this, &RollWindow::oddsRequested);
    m_reroll = new QAction(tr("Re-roll Failures"), this);
    m_reroll->setObjectName(QStringLiteral("actRerollFailures"));
    m_reroll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_reroll->setEnabled(false);
    connect(m_reroll, &QAction::triggered, this, [this] { rerollFailures(); });
}

void RollWindow::offerInLists(std::initializer_list<ResultList*> lists, Offers offers) {
    QList<QAction*> actions{m_log};
    if (offers != Offers::Log) {
        actions << m_odds;
        m_offersOdds = true;
    }
    if (offers == Offers::LogOddsAndReroll) {
        actions << m_reroll;
    }
    addActions(actions);
    for (ResultList* list : lists) {
        list->addContextActions(actions);
    }
}

void RollWindow::setRerollAvailable(bool available) {
    m_reroll->setEnabled(available);
}

RollWindow::~RollWindow() = default;

void RollWindow::setClientArea(QWidget* client, QAbstractButton* menuButton) {
    setCentralWidget(client);
    connect(menuButton, &QAbstractButton::clicked, this, &RollWindow::leaveRequested);
    applyWindowChrome(this);
    // The first control of the tab order holds the focus when the window opens.
    menuButton->setFocus();
}

void RollWindow::closeEvent(QCloseEvent* event) {
    emit unloaded();
    event->accept();
}
