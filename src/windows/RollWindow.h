#pragma once

#include "PressRecord.h"
#include "TestRoll.h"

#include <QMainWindow>

#include <initializer_list>
#include <memory>
#include <optional>

class QAbstractButton;
class QAction;
class QShortcut;
class ResultList;

namespace Ui {
class RollWindow;
}

// The common frame of the Basic, Normal and Special windows: the File (Menu, Exit), Edit
// (Clear All) and About menus, the Menu button, and an unload that reports itself so the main
// menu can come back. A window is deleted once it has been closed, by any way.
// Beyond its design, it tells of every press it rolls, and offers the roll log, the odds and
// the re-roll of failures in its result lists' context menus, with shortcuts anywhere in it.
class RollWindow : public QMainWindow {
    Q_OBJECT

public:
    ~RollWindow() override;

    // The entries as a test whose odds can be given; nothing when they would roll nothing or
    // the window gives no odds.
    virtual std::optional<dice::TestEntries> oddsEntries() const { return std::nullopt; }
    bool offersOdds() const { return m_offersOdds; }

signals:
    // The Menu button or File > Menu.
    void leaveRequested();
    void exitRequested();
    void aboutRequested();
    // The window is closing, whatever asked for it; it is deleted afterwards.
    void unloaded();
    // A press rolled, before its results are shown or announced; the dice are valid during
    // the call alone.
    void pressRolled(const PressRecord& press);
    void logRequested();
    void oddsRequested();
    void characterRequested();
    void tableRequested();
    void statisticsRequested();
    // An entry that the odds read was changed.
    void entriesEdited();

protected:
    RollWindow(const QString& objectName, const QString& caption, const QString& separatorName);

    // Makes client the window's client area; menuButton leaves the window.
    void setClientArea(QWidget* client, QAbstractButton* menuButton);

    // The window's own Clear All, chosen from Edit.
    virtual void clearAll() = 0;

    enum class Offers { Log, LogAndOdds, LogOddsAndReroll };
    // Adds the roll log, and the odds and re-roll where offered, to the lists' context menus.
    void offerInLists(std::initializer_list<ResultList*> lists, Offers offers);
    // Re-rolls the failures of the last press, where offered.
    virtual void rerollFailures() {}
    enum class Reroll { Available, NothingRolled, NothingBelowTarget };
    // Whether the failures can be re-rolled; Ctrl+R says why not when they cannot.
    // NothingRolled right after a press says that press's test re-rolls nothing.
    void setReroll(Reroll reroll);

    // The button whose press rolls: every announcement goes to it.
    void setRollButton(QWidget* roll) { m_rollButton = roll; }
    // Tells a screen reader what a press or re-roll found, wherever in the window the focus
    // is: on Roll, and on the focused control when that is another of this window's.
    void announce(const QString& summary);

    // "4 dice, 3 successes" and its like, with each count's plural.
    static QString diceAndSuccesses(qsizetype dice, std::int64_t successes, bool everyOneAOne);
    // "Re-roll: 3 more successes, 7 in all".
    static QString rerolled(std::int64_t before, std::int64_t after, bool everyOneAOne);

    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::RollWindow> m_frame;
    QAction* m_log = nullptr;
    QAction* m_odds = nullptr;
    QAction* m_character = nullptr;
    QAction* m_table = nullptr;
    QAction* m_statistics = nullptr;
    QAction* m_reroll = nullptr;
    QShortcut* m_refuseReroll = nullptr;
    Reroll m_rerollState = Reroll::NothingRolled;
    // A press was told of since the last setReroll(); then NothingRolled means its test
    // re-rolls nothing, not that nothing was rolled.
    bool m_pressTold = false;
    bool m_testRerollsNothing = false;
    QWidget* m_rollButton = nullptr;
    bool m_offersOdds = false;
};
