#pragma once

#include "RollWindowKind.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AboutBox;
class MenuWindow;
class RollWindow;

// Owns every move between the windows: the main menu, the one roll window on screen and the
// one about box. Windows ask for a move with a signal; none shows or hides another.
// docs/ARCHITECTURE.md shows how the floors and a press fit together.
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
