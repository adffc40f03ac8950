#pragma once

#include "RollWindowKind.h"

#include <QMainWindow>

#include <memory>

namespace Ui {
class MenuWindow;
}

// The main menu: the program's title, credits and freeware notice, and a button for each roll
// window. Closing it ends the program.
class MenuWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MenuWindow(QWidget* parent = nullptr);
    ~MenuWindow() override;

    // Shows the menu again in front, active, with the focus on its first button.
    void comeBack();

signals:
    void rollWindowRequested(RollWindowKind kind);
    // Quit, File > Exit or closing the window.
    void exitRequested();
    void aboutRequested();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Colours the fixed-colour lines for the window's palette, as it is now.
    void followTheme();

    std::unique_ptr<Ui::MenuWindow> m_ui;
};
