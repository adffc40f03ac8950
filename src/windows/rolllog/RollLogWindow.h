#pragma once

#include "RollLog.h"
#include "RollLogModels.h"

#include <QWidget>

#include <memory>

namespace Ui {
class RollLogWindow;
}

// The roll log: every kept press, newest first, with the dice of the one picked. Rows copy as
// text; the log or a selection exports to CSV or plain text; the log can be cleared or turned
// off. One line says where the log is kept, or why presses are not being kept.
class RollLogWindow : public QWidget {
    Q_OBJECT

public:
    explicit RollLogWindow(RollLog& log, QWidget* parent = nullptr);
    ~RollLogWindow() override;

    // The picked rows as text, a line each, oldest first: time, window, entries and result
    // separated by tabs.
    QString selectedText() const;
    // Writes the picked presses, or all when none is picked, to the file.
    bool exportTo(const QString& path, RollLog::Format format);
    QString statusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void showStatus();
    void showPickedDice();
    void copySelection();
    void askToExport();
    void askToClear();
    std::vector<qint64> pickedIds() const;

    std::unique_ptr<Ui::RollLogWindow> m_ui;
    RollLog& m_log;
    PressesModel m_presses;
    PressDiceModel m_dice;
};
