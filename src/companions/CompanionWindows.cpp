/*
 * Each window is returned without a parent and not yet shown, and deletes itself when closed. This
 * object holds references only, so the log, the characters, the table and the dice must outlive
 * it. Two windows need wiring beyond their constructor: the roll log's hears of deliveries from
 * the table, and the character's gets a journal that sends its presses to the log.
 */
#include "CompanionWindows.h"

#include "PoolJournal.h"
#include "RollLog.h"
#include "TablePosting.h"
#include "character/CharacterWindow.h"
#include "odds/OddsWindow.h"
#include "rolllog/RollLogWindow.h"
#include "statistics/StatisticsWindow.h"
#include "table/TableWindow.h"

CompanionWindows::CompanionWindows(RollLog& log, CharacterStore& characters, TablePosting& table,
                                   dice::UniformSource& dice)
    : m_log(log)
    , m_characters(characters)
    , m_table(table)
    , m_dice(dice) {}

void CompanionWindows::record(const PressRecord& press) {
    // The log's answer, which can say that the press is still waiting, is not passed on to the
    // caller.
    m_log.record(press);
}

QWidget* CompanionWindows::createRollLogWindow() {
    auto* window = new RollLogWindow(m_log);
    // The connection below ends with the window, so closing it needs no disconnect.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A press's row says when it was posted.
    QObject::connect(&m_table, &TablePosting::delivered, window, &RollLogWindow::pressPosted);
    return window;
}

QWidget* CompanionWindows::createCharacterWindow() {
    auto* window = new CharacterWindow(m_characters, m_dice);
    // The journal made below is the window's child and is deleted with it, which is why its
    // pointer is not kept.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Its presses go to the log, which is the journal of its pools.
    new PoolJournal(m_log, *window);
    return window;
}

QWidget* CompanionWindows::createTableWindow() {
    auto* window = new TableWindow(m_table);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

QWidget* CompanionWindows::createOddsWindow(RollWindow& window) {
    auto* odds = new OddsWindow(window);
    odds->setAttribute(Qt::WA_DeleteOnClose);
    return odds;
}

QWidget* CompanionWindows::createStatisticsWindow() {
    auto* window = new StatisticsWindow(m_log);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}
