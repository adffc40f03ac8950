// How the program meets SIGTERM and SIGINT: the desktop logging out, Ctrl+C in a terminal.
#include "TerminationSignals.h"

#include <QSignalSpy>
#include <QtTest>

#include <cerrno>
#include <csignal>

namespace {

using Handler = void (*)(int);

Handler actionOf(int signal) {
    struct sigaction now = {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

void otherHandler(int) {}

} // namespace

class TerminationSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void aSignalEndsTheProgramTheWayQuitDoes() {
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        errno = 42;
        ::raise(SIGTERM);
        QCOMPARE(errno, 42); // the handler keeps errno
        QTRY_COMPARE(received.count(), 1);
        // A second one would end a program that does not answer.
        QVERIFY(actionOf(SIGTERM) == SIG_DFL);
    }

    void sigintIgnoredByTheParentStaysIgnored() {
        const Handler before = ::signal(SIGINT, SIG_IGN);
        {
            TerminationSignals termination;
            QVERIFY(actionOf(SIGINT) == SIG_IGN);
            QVERIFY(actionOf(SIGTERM) != SIG_DFL);
        }
        ::signal(SIGINT, before);
    }

    void thePreviousActionsComeBack() {
        const Handler before = ::signal(SIGTERM, otherHandler);
        {
            TerminationSignals termination;
            QVERIFY(actionOf(SIGTERM) != otherHandler);
        }
        QVERIFY(actionOf(SIGTERM) == otherHandler);
        ::signal(SIGTERM, before);
    }
};

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "TerminationSignalsTest.moc"
