#pragma once

#include "StatisticsReader.h"

#include <QThread>
#include <QWidget>

#include <memory>

class QChartView;
class RollLog;
namespace Ui {
class StatisticsWindow;
}

// A player's luck over the presses of the log they pick, and whether their dice look fair.
// The log is read on a thread of its own (StatisticsReader); the window shows the figures of
// the last look asked for, and each press kept while it is open is read on to them.
class StatisticsWindow : public QWidget {
    Q_OBJECT

public:
    explicit StatisticsWindow(RollLog& log, QWidget* parent = nullptr);
    ~StatisticsWindow() override;

    // The pick the window's choices make.
    statistics::PressPick pick() const;
    // Writes the figures shown as CSV to path, off the GUI thread: exported tells the end.
    void exportTo(const QString& path);

signals:
    // Whether the CSV was written, and why not.
    void exported(const QString& path, const QString& error);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The chart in the window's colours, a dark theme's too.
    void colourChart();
    // Asks for the figures of the pick as it now is.
    void lookAgain();
    void showProgress(int look, qint64 read, qint64 of);
    void showFigures(const StatisticsFigures& figures);
    void fillChoices(const StatisticsFigures& figures);
    void showLine(const StatisticsFigures& figures);
    // Bars of the faces of the kind of die picked, against what equal chances expect.
    void showFaceBars();
    void copyFigures();
    // Writes the figures as CSV to a file the player names, off the GUI thread.
    void exportFigures();

    RollLog& m_log;
    std::unique_ptr<Ui::StatisticsWindow> m_ui;
    QThread m_thread;
    StatisticsReader* m_reader = nullptr;
    int m_look = 0;
    StatisticsFigures m_shown;
    QChartView* m_lineView = nullptr;
    QChartView* m_facesView = nullptr;
};
