#pragma once

// How the program hangs together:
//
//   MenuWindow   main menu; asks for a roll window, the about box or the end of the program
//   RollWindow   common frame of BasicWindow, NormalWindow and TestRollWindow: menus, Menu
//                button, unload
//   AboutBox     the one about box, beside whichever window asked for it
//   WindowNavigator (this file) owns every move between those windows; no window shows or
//                hides another.
//
// A press of Roll travels form -> window class -> dice engine -> result list: the window hands
// its entry texts to the engine (src/dice), which reseeds the random source, rolls and tallies,
// and the window shows what comes back in its ResultList and labels. An empty or invalid entry
// comes back as no roll, and the window stays as it was.

#include "RollWindowKind.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AboutBox;
class MenuWindow;
class RollWindow;

class WindowNavigator : public QObject {
    Q_OBJECT

public:
    // Creates a roll window from its design, not yet shown.
    using RollWindowFactory = std::function<RollWindow*(RollWindowKind)>;
    // Ends the program: by default, leaves the event loop.
    using ProgramEnd = std::function<void()>;

    explicit WindowNavigator(RollWindowFactory createRollWindow, ProgramEnd endProgram = {});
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
    // Hides every window at once, with no unload of a roll window, and ends the program.
    void EndProgram();

    MenuWindow* menuWindow() const { return m_menu.get(); }
    RollWindow* rollWindow() const;
    AboutBox* aboutBox() const;
    bool hasEnded() const { return m_ended; }

private:
    RollWindowFactory m_createRollWindow;
    ProgramEnd m_endProgram;
    std::unique_ptr<MenuWindow> m_menu;
    QPointer<RollWindow> m_rollWindow;
    QPointer<AboutBox> m_about;
    bool m_ended = false;
};
