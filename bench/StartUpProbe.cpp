// A process whose start is measured: with "menu", the program up to its main menu; with
// "bare", a bare Qt program with one button. At its window's first paint it prints its
// resident memory in KiB and ends at once. Built twice: linked with the whole program, and,
// as the bare baseline, with Qt Widgets alone (KESTROVANE_BARE_ONLY), which loads no library
// of the program's.
#ifndef KESTROVANE_BARE_ONLY
#include "Program.h"
#endif

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const auto match = QRegularExpression(QStringLiteral("VmRSS:\\s*(\\d+)"))
                           .match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() : 0;
}

// Reports once the first paint of the window, and its flush, are done.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::printf("%ld\n", residentKiB());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        return 2;
    }
    FirstPaint firstPaint;
    if (std::strcmp(argv[1], "bare") == 0) {
        QApplication app(argc, argv);
        QPushButton button(QStringLiteral("Roll"));
        button.installEventFilter(&firstPaint);
        button.show();
        return QApplication::exec();
    }
#ifdef KESTROVANE_BARE_ONLY
    return 2;
#else
    int programArgc = 1;
    return program::run(programArgc, argv,
                        [&firstPaint](QWidget& menu) { menu.installEventFilter(&firstPaint); });
#endif
}
