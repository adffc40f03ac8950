/*
 * Holds what the roll windows share: menu and shortcut actions that become signals or calls to the
 * derived window's virtual methods, the re-roll state, and the spoken summaries. The constructor
 * makes every action, but those beyond the menus work only once offerInLists() has added them to
 * the window. After a press, pressRolled must be emitted before setReroll(), because the second
 * reads what the first left in m_pressTold.
 */
#include "RollWindow.h"

#include "Accessibility.h"
#include "ResultList.h"
#include "WindowChrome.h"
#include "ui_RollWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLocale>
#include <QShortcut>

RollWindow::RollWindow(const QString& objectName, const QString& caption,
                       const QString& separatorName)
    : m_frame(std::make_unique<Ui::RollWindow>()) {
    setObjectName(objectName);
    // Closing deletes the object, so a window has to be created with new, and pointers to it must
    // not be used after that.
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
    m_character = new QAction(tr("Character\u2026"), this);
    m_character->setObjectName(QStringLiteral("actCharacter"));
    m_character->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(m_character, &QAction::triggered, this, &RollWindow::characterRequested);
    m_table = new QAction(tr("Table…"), this);
    m_table->setObjectName(QStringLiteral("actTable"));
    m_table->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(m_table, &QAction::triggered, this, &RollWindow::tableRequested);
    m_statistics = new QAction(tr("Statistics…"), this);
    m_statistics->setObjectName(QStringLiteral("actStatistics"));
    m_statistics->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(m_statistics, &QAction::triggered, this, &RollWindow::statisticsRequested);
    m_reroll = new QAction(tr("Re-roll Failures"), this);
    m_reroll->setObjectName(QStringLiteral("actRerollFailures"));
    m_reroll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_reroll->setEnabled(false);
    // The virtual call is made when the action fires, by which time the derived window is fully
    // built and its own override runs.
    connect(m_reroll, &QAction::triggered, this, [this] { rerollFailures(); });
    // While there is nothing to re-roll the action is off, and the same key says why.
    m_refuseReroll = new QShortcut(m_reroll->shortcut(), this);
    m_refuseReroll->setObjectName(QStringLiteral("keyNothingToReroll"));
    m_refuseReroll->setEnabled(false);
    connect(m_refuseReroll, &QShortcut::activated, this, [this] {
        if (m_rerollState == Reroll::NothingBelowTarget) {
            announce(tr("Nothing to re-roll: no die of the last press is below its target."));
        } else if (m_testRerollsNothing) {
            announce(tr("Nothing to re-roll: this test's dice are not re-rolled."));
        } else {
            announce(tr("Nothing to re-roll: nothing has been rolled yet."));
        }
    });
    // Each window tells of its press before it says what can be re-rolled.
    connect(this, &RollWindow::pressRolled, this, [this] { m_pressTold = true; });
}

void RollWindow::offerInLists(std::initializer_list<ResultList*> lists, Offers offers) {
    QList<QAction*> actions{m_log, m_character, m_table, m_statistics};
    if (offers != Offers::Log) {
        actions << m_odds;
        m_offersOdds = true;
    }
    if (offers == Offers::LogOddsAndReroll) {
        actions << m_reroll;
        // Turned on only where re-roll is offered; in other windows Ctrl+R stays without an
        // answer.
        m_refuseReroll->setEnabled(!m_reroll->isEnabled());
    }
    // A QAction's shortcut works only once the action is added to a widget; being the window's
    // child is not enough.
    addActions(actions);
    for (ResultList* list : lists) {
        list->addContextActions(actions);
    }
}

void RollWindow::setReroll(Reroll reroll) {
    m_rerollState = reroll;
    // After a press, NothingRolled sets this and the key answers that the test's dice are not
    // re-rolled. A second NothingRolled with no press between, as after Clear All, finds
    // m_pressTold false and goes back to "nothing has been rolled yet". The flag must therefore be
    // read before it is reset.
    m_testRerollsNothing = reroll == Reroll::NothingRolled && m_pressTold;
    m_pressTold = false;
    m_reroll->setEnabled(reroll == Reroll::Available);
    // The opposite of the line above, limited to windows where offerInLists() added the re-roll
    // action.
    m_refuseReroll->setEnabled(reroll != Reroll::Available && actions().contains(m_reroll));
}

void RollWindow::announce(const QString& summary) {
    QWidget* focused = QApplication::focusWidget();
    if (m_rollButton) {
        accessibility::announce(m_rollButton, summary);
    }
    // Skips the second announcement when the focus is on the roll button, which would otherwise
    // speak twice, or in another window.
    if (focused && focused != m_rollButton && focused->window() == this) {
        accessibility::announce(focused, summary);
    }
}

QString RollWindow::diceAndSuccesses(qsizetype dice, std::int64_t successes, bool everyOneAOne) {
    const int count = static_cast<int>(dice);
    if (everyOneAOne) {
        return tr("%Ln dice, every one a 1", nullptr, count);
    }
    //: A press's summary: "4 dice, 3 successes".
    return tr("%1, %2").arg(tr("%Ln dice", nullptr, count),
                            tr("%Ln successes", nullptr, static_cast<int>(successes)));
}

QString RollWindow::rerolled(std::int64_t before, std::int64_t after, bool everyOneAOne) {
    if (everyOneAOne) {
        return tr("Re-roll: no more successes, every one a 1");
    }
    // Going from 4 to 7 successes reads "3 more successes, 7 in all". The plural follows the gain,
    // the one number %Ln can take, so the total is formatted separately by the locale.
    return tr("Re-roll: %Ln more successes, %1 in all", nullptr, static_cast<int>(after - before))
        .arg(QLocale().toString(static_cast<qlonglong>(after)));
}

// Defined here because unique_ptr needs the complete Ui::RollWindow to delete it, and the header
// only declares that class.
RollWindow::~RollWindow() = default;

void RollWindow::setClientArea(QWidget* client, QAbstractButton* menuButton) {
    setCentralWidget(client);
    connect(menuButton, &QAbstractButton::clicked, this, &RollWindow::leaveRequested);
    // Comes after the client is in place, since the window's fixed size is fitted to it.
    applyWindowChrome(this);
    // The first control of the tab order holds the focus when the window opens.
    menuButton->setFocus();
}

void RollWindow::closeEvent(QCloseEvent* event) {
    // Emitted while the window still exists; directly connected receivers finish before the close
    // goes on to delete it.
    emit unloaded();
    event->accept();
}
