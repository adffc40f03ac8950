#pragma once

#include "RollWindowKind.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AboutBox;
class Companions;
class MenuWindow;
class RollWindow;
class QWidget;

// Owns every move between the windows: the main menu, the one roll window on screen, the
// one about box, the one Roll Log, Character and Table window and each roll window's odds;
// and hands every press to the roll log. The companions (the log and the windows beside the
// roll windows) are asked for once a roll window is painted, or with the first press or the
// first of their windows, whichever comes first. Windows ask for a move with a signal; none
// shows or hides another. docs/ARCHITECTURE.md shows how the floors and a press fit together.
class WindowNavigator : public QObject {
    Q_OBJECT

public:
    // Creates a roll window from its design, not yet shown.
    using RollWindowFactory = std::function<RollWindow*(RollWindowKind)>;
    // Ends the program: by default, leaves the event loop.
    using ProgramEnd = std::function<void()>;
    // The companions, asked for once; without them presses are not kept and the windows
    // beside the roll windows are not offered.
    using CompanionsSource = std::function<std::unique_ptr<Companions>()>;

    explicit WindowNavigator(RollWindowFactory createRollWindow, ProgramEnd endProgram = {},
                             CompanionsSource companions = {});
    ~WindowNavigator() override;

    // Creates the main menu and shows it.
    void StartUp();
    // Shows a new roll window of that kind, then hides the main menu.
    void OpenRollWindow(RollWindowKind kind);
    // Unloads the roll window; its unload brings the main menu back.
    void LeaveRollWindow(RollWindow* window);
    // The roll window is unloading: the main menu comes back.
    void RollWindowUnloaded(RollWindow* window);
    // Shows the one about box, creating it when absent.
    void ShowAbout();
    // Shows the one Roll Log window, creating it when absent.
    void ShowRollLog();
    // Shows the one Character window, creating it when absent.
    void ShowCharacter();
    // Shows the one Table window, creating it when absent.
    void ShowTable();
    // Shows the one Statistics window, creating it when absent.
    void ShowStatistics();
    // Shows the odds of that roll window, creating them when absent.
    void ShowOdds(RollWindow* window);
    // Hides every window at once, with no unload of a roll window, and ends the program.
    void EndProgram();

    // The companions, asked for now if they were not yet: where posting is on, the program
    // asks at its start.
    Companions* companions();

    MenuWindow* menuWindow() const { return m_menu.get(); }
    RollWindow* rollWindow() const;
    AboutBox* aboutBox() const;
    QWidget* rollLogWindow() const;
    QWidget* characterWindow() const;
    QWidget* tableWindow() const;
    QWidget* statisticsWindow() const;
    bool hasEnded() const { return m_ended; }

private:
    // Hands a window's presses to the roll log, directly: each is committed before it is shown.
    void logPressesOf(RollWindow* window);
    // Shows the one companion window kept in window, creating it with create when absent.
    void showCompanion(QPointer<QWidget>& window, QWidget* (Companions::*create)());
    // Shows a window that stays beside the others, in front and active.
    static void bringForward(QWidget* window);
    // Places a new companion window beside another, on the other's screen.
    static void placeBeside(QWidget* window, const QWidget* beside);
    // Places it beside the roll window, or the main menu, whichever is on screen.
    void placeBesideCurrent(QWidget* window) const;

    RollWindowFactory m_createRollWindow;
    ProgramEnd m_endProgram;
    std::unique_ptr<MenuWindow> m_menu;
    QPointer<RollWindow> m_rollWindow;
    QPointer<AboutBox> m_about;
    CompanionsSource m_companionsSource;
    std::unique_ptr<Companions> m_companions;
    bool m_companionsAsked = false;
    QPointer<QWidget> m_logWindow;
    QPointer<QWidget> m_characterWindow;
    QPointer<QWidget> m_tableWindow;
    QPointer<QWidget> m_statisticsWindow;
    bool m_ended = false;
};
