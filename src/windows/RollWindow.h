#pragma once

#include <QMainWindow>

#include <memory>

class QAbstractButton;

namespace Ui {
class RollWindow;
}

// The common frame of the Basic, Normal and Special windows: the File (Menu, Exit), Edit
// (Clear All) and About menus, the Menu button, and an unload that reports itself so the main
// menu can come back. A window is deleted once it has been closed, by any way.
class RollWindow : public QMainWindow {
    Q_OBJECT

public:
    ~RollWindow() override;

signals:
    // The Menu button or File > Menu.
    void leaveRequested();
    void exitRequested();
    void aboutRequested();
    // The window is closing, whatever asked for it; it is deleted afterwards.
    void unloaded();

protected:
    RollWindow(const QString& objectName, const QString& caption, const QString& separatorName);

    // Makes client the window's client area; menuButton leaves the window.
    void setClientArea(QWidget* client, QAbstractButton* menuButton);

    // The window's own Clear All, chosen from Edit.
    virtual void clearAll() = 0;

    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::RollWindow> m_frame;
};
