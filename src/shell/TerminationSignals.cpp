/*
 * Carries a signal from its handler into the event loop over a socket pair: onSignal writes to
 * g_pipe[0], the notifier watches g_pipe[1], and drain turns the byte into received. The pair must
 * exist before the handlers are installed. If it cannot be made, m_notifier stays null, no handler
 * is installed and the destructor has nothing to undo.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only do async-signal-safe work: it writes one byte, and the event loop reads
// it.
int g_pipe[2] = {-1, -1};

void onSignal(int /*signal*/) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        qWarning("No socket pair for termination signals; SIGTERM will kill the program");
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    handle(SIGTERM, onSignal);
    handle(SIGINT, onSignal);
}

TerminationSignals::~TerminationSignals() {
    if (!m_notifier) {
        return;
    }
    // Default handling comes back before the descriptors close, so that a signal does not run
    // onSignal on a closed one.
    handle(SIGTERM, SIG_DFL);
    handle(SIGINT, SIG_DFL);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::drain() {
    char byte = 0;
    // Takes one byte a call; the notifier fires again while more remain.
    [[maybe_unused]] const ssize_t read = ::read(g_pipe[1], &byte, 1);
    emit received();
}
