#pragma once

#include "LogExport.h"
#include "RollLogModels.h"

#include <QWidget>

#include <memory>

class RollLog;

namespace Ui {
class RollLogWindow;
}

// The roll log: every kept press, newest first, with the dice of the one picked. Rows copy as
// text; the log or the picked presses export to CSV or plain text in the background; the log
// can be cleared or turned off. One line says where the log is kept, or why presses are not
// being kept or are waiting to be. It reads the log only through RollLog, and never waits
// for the file.
class RollLogWindow : public QWidget {
    Q_OBJECT

public:
    explicit RollLogWindow(RollLog& log, QWidget* parent = nullptr);
    ~RollLogWindow() override;

    // The picked rows as text, a line each, oldest first: time, window, entries and result
    // separated by tabs; the newest press when none is picked.
    QString selectedText() const;
    // Starts writing the presses (all, or the picked ones) to the file; finished() tells.
    void startExport(const QString& path, LogExport::Format format, bool pickedOnly);
    QString statusText() const;
    const PressesModel& presses() const { return m_presses; }
    // One of the press's posts to the table was delivered.
    void pressPosted(qint64 id);

signals:
    void exportFinished(bool ok, const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showStatus();
    void pickNewest();
    void showPickedDice();
    void keepScrollPlace(int inserted);
    void copySelection();
    void askToExport();
    void askToClear();
    void confirmClear(int postsWaiting);
    // What a pending Clear waits for; empty when none is asked.
    QString clearingText() const;
    // Tells a screen reader, on the control that has the focus.
    void tell(const QString& text);
    void finishExport(bool ok, const QString& message);
    std::vector<qint64> pickedIds() const;

    std::unique_ptr<Ui::RollLogWindow> m_ui;
    RollLog& m_log;
    PressesModel m_presses;
    PressDiceModel m_dice;
    std::unique_ptr<ExportJob> m_export;
    // The last export's or clearing's outcome, for the status line.
    QString m_lastOutcome;
    bool m_clearAsked = false;
    QString m_clearingTold;
};
