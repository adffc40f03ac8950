#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (the desktop logging out, Ctrl+C in a terminal) into a Qt signal,
// so that the program ends the way Quit ends it instead of being killed mid-event.
// At most one exists at a time.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received();

private:
    void drain();

    QSocketNotifier* m_notifier = nullptr;
};
