#pragma once

#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (the desktop logging out, Ctrl+C in a terminal) into a Qt signal,
// so that the program ends the way Quit ends it instead of being killed mid-event. A signal
// that was ignored when the program started stays ignored, a second one of the same kind ends
// the program at once, and the previous actions come back when this object goes. At most one
// exists at a time. On Windows the same holds for Ctrl+C, Ctrl+Break and closing the console
// (the desktop's logging out reaches Qt itself, as the end of the session).
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received();

private:
#ifdef Q_OS_WIN
    static int __stdcall onConsoleEvent(unsigned long event);
#else
    void drain();

    struct Handled {
        int signal;
        struct sigaction previous = {};
        bool installed = false;
    };

    QSocketNotifier* m_notifier = nullptr;
    std::array<Handled, 2> m_handled{{{SIGTERM}, {SIGINT}}};
#endif
};
