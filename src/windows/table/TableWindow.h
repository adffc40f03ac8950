#pragma once

#include "Destination.h"

#include <QButtonGroup>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <memory>

class TablePosting;

namespace Ui {
class TableWindow;
}

// The table: whether every press is posted, where to (webhooks, Matrix rooms, endpoints),
// each destination's state in words, and the next message as it is sent. Every rule is the
// table's (TablePosting); the window never shows a secret it was given, only where it goes.
class TableWindow : public QWidget {
    Q_OBJECT

public:
    // The longest preview shown: a press of thousands of dice is cut there.
    static constexpr int PreviewChars = 20000;

    explicit TableWindow(TablePosting& table, QWidget* parent = nullptr);
    ~TableWindow() override;

    QString statusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDestinations();
    void showPicked();
    void showKind();
    void askPreview();
    void save();
    void removePicked();
    void showStatus();
    // Says what was done on a control of the window, for a screen reader to speak.
    void announce(QWidget* on, const QString& said);
    // The same on the list of destinations, which has the focus, and its current item.
    void heardOnList(const QString& said);
    Destination::Kind pickedKind() const;
    Destination formDestination() const;
    QString pickedId() const;

    std::unique_ptr<Ui::TableWindow> m_ui;
    // The kinds' radio buttons, each by its kind.
    QButtonGroup m_kinds;
    TablePosting& m_table;
    // The destination in the form; empty for a new one.
    QString m_editing;
    // The outcome of the last save, for the status line.
    QString m_outcome;
    // Controls that carry an announcement until the focus leaves them.
    QList<QWidget*> m_announced;
    // Counts the next tries down while one is due.
    QTimer m_countdown;
};
