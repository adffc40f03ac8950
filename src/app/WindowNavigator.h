#pragma once

#include "RollWindowKind.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AboutBox;
class CharacterStore;
class CharacterWindow;
namespace dice {
class UniformSource;
}
class MenuWindow;
class RollLog;
class RollLogWindow;
class RollWindow;
class TablePosting;
class TableWindow;
class QWidget;

// Owns every move between the windows: the main menu, the one roll window on screen, the
// one about box, the one Roll Log window and each roll window's odds; and hands every press
// to the roll log. Windows ask for a move with a signal; none shows or hides another.
// docs/ARCHITECTURE.md shows how the floors and a press fit together.
class WindowNavigator : public QObject {
    Q_OBJECT

public:
    // Creates a roll window from its design, not yet shown.
    using RollWindowFactory = std::function<RollWindow*(RollWindowKind)>;
    // Ends the program: by default, leaves the event loop.
    using ProgramEnd = std::function<void()>;

    // Presses go to log, when there is one.
    explicit WindowNavigator(RollWindowFactory createRollWindow, ProgramEnd endProgram = {},
                             RollLog* log = nullptr);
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
    // Shows the one Roll Log window, creating it when absent; none without a log.
    void ShowRollLog();
    // The characters and the dice of the Character window; without them it is not offered.
    void setCharacters(CharacterStore* store, dice::UniformSource* source);
    // Shows the one Character window, creating it when absent.
    void ShowCharacter();
    // The table's posting; without it the Table window is not offered.
    void setTable(TablePosting* table);
    // Shows the one Table window, creating it when absent.
    void ShowTable();
    // Shows the odds of that roll window, creating them when absent.
    void ShowOdds(RollWindow* window);
    // Hides every window at once, with no unload of a roll window, and ends the program.
    void EndProgram();

    MenuWindow* menuWindow() const { return m_menu.get(); }
    RollWindow* rollWindow() const;
    AboutBox* aboutBox() const;
    RollLogWindow* rollLogWindow() const;
    CharacterWindow* characterWindow() const;
    TableWindow* tableWindow() const;
    bool hasEnded() const { return m_ended; }

private:
    // Hands a window's presses to the roll log, directly: each is committed before it is shown.
    template <typename Window> void logPressesOf(Window* window);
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
    RollLog* m_log;
    QPointer<RollLogWindow> m_logWindow;
    CharacterStore* m_characters = nullptr;
    dice::UniformSource* m_characterDice = nullptr;
    QPointer<CharacterWindow> m_characterWindow;
    TablePosting* m_table = nullptr;
    QPointer<TableWindow> m_tableWindow;
    bool m_ended = false;
};
