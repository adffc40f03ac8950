#include "TerminationSignals.h"

#include <QMetaObject>

#include <atomic>
#include <windows.h>

namespace {

// Windows calls the handler on a thread of its own; the queued call hands the event to the
// thread the object lives on.
std::atomic<TerminationSignals*> g_instance{nullptr};
std::atomic<bool> g_received{false};

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent) {
    g_received = false;
    g_instance = this;
    SetConsoleCtrlHandler(reinterpret_cast<PHANDLER_ROUTINE>(&onConsoleEvent), TRUE);
}

TerminationSignals::~TerminationSignals() {
    SetConsoleCtrlHandler(reinterpret_cast<PHANDLER_ROUTINE>(&onConsoleEvent), FALSE);
    g_instance = nullptr;
}

int __stdcall TerminationSignals::onConsoleEvent(unsigned long /*event*/) {
    TerminationSignals* instance = g_instance;
    // A second event, or one with nobody to hear it, gets Windows' own handling: the end.
    if (!instance || g_received.exchange(true)) {
        return FALSE;
    }
    QMetaObject::invokeMethod(instance, &TerminationSignals::received, Qt::QueuedConnection);
    return TRUE;
}
