#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only do async-signal-safe work: it writes one byte, and the event loop reads
// it. Both ends are non-blocking, so a burst of signals while the event loop is busy can fill
// the socket but never stall the handler.
int g_socket[2] = {-1, -1};

void onSignal(int /*signal*/) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_socket[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_socket) != 0) {
        qWarning("No socket pair for termination signals; SIGTERM will kill the program");
        return;
    }
    m_notifier = new QSocketNotifier(g_socket[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // After the first signal the default action is back, so that a second Ctrl+C ends a
    // program that does not answer.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (Handled& handled : m_handled) {
        ::sigaction(handled.signal, nullptr, &handled.previous);
        // A shell starts a background job with SIGINT ignored; it stays ignored.
        if (handled.previous.sa_handler == SIG_IGN) {
            continue;
        }
        handled.installed = ::sigaction(handled.signal, &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals() {
    if (!m_notifier) {
        return;
    }
    for (const Handled& handled : m_handled) {
        if (handled.installed) {
            ::sigaction(handled.signal, &handled.previous, nullptr);
        }
    }
    ::close(g_socket[0]);
    ::close(g_socket[1]);
    g_socket[0] = g_socket[1] = -1;
}

void TerminationSignals::drain() {
    char bytes[64];
    while (::read(g_socket[1], bytes, sizeof bytes) > 0) {
    }
    emit received();
}
