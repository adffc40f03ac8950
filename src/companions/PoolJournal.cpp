/*
 * Four connections tie one character window to the log: two hold the window's changes while a roll
 * waits, and two hand over logged spends once at the start. That start runs from the bounds to a
 * single page, with m_newest at -1 before the bounds, at the awaited page's newest id meanwhile,
 * and at 0 afterwards.
 */
#include "PoolJournal.h"

#include "RollLog.h"
#include "character/CharacterWindow.h"

PoolJournal::PoolJournal(RollLog& log, CharacterWindow& window)
    : QObject(&window)
    , m_log(log)
    , m_window(window) {
    // Direct, like a roll window's: the press is committed before the window shows it.
    connect(
        &window, &CharacterWindow::pressRolled, this,
        [this](const PressRecord& press) {
            if (m_log.record(press).kept == RollLog::Kept::Waiting) {
                m_window.holdChangesForLog(true);
            }
        },
        Qt::DirectConnection);
    connect(&log, &RollLog::stateChanged, this, [this] {
        if (m_log.waiting() == 0) {
            m_window.holdChangesForLog(false);
        }
    });
    connect(&log, &RollLog::boundsRead, this, [this](qint64, qint64 newest) {
        // Later bounds are ignored, so the spends are looked for once per window.
        if (m_newest >= 0) {
            return;
        }
        m_newest = newest;
        if (newest > 0) {
            m_log.readPage(newest, Presses);
        } else {
            emit read();
        }
    });
    connect(&log, &RollLog::pageRead, this,
            [this](qint64 newest, const std::vector<LoggedPress>& presses) {
                // The signal is shared by all who read the log, so a page that starts elsewhere is
                // not this one's.
                if (newest != m_newest) {
                    return;
                }
                m_newest = 0;
                m_window.applyLoggedSpends(CharacterWindow::spendsIn(presses));
                emit read();
            });
    // Asked last, when every connection that handles the answer is in place.
    log.readBounds();
}
