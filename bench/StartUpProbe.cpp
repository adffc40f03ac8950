// A process whose start is measured: with "menu", the program up to its main menu; with
// "bare", a bare Qt program with one button; with "menu-alone", the main menu's window and
// fonts alone, in a program that is nothing else. At its window's first paint it prints its
// resident memory in KiB and ends at once. Built three times: linked with the whole program;
// as the bare baseline, with Qt Widgets alone (KESTROVANE_BARE_ONLY); and with the main menu's
// window and Qt Widgets alone (KESTROVANE_MENU_ALONE).
#if defined(KESTROVANE_MENU_ALONE)
#include "Appearance.h"
#include "MenuWindow.h"
#elif !defined(KESTROVANE_BARE_ONLY)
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
#if defined(KESTROVANE_MENU_ALONE)
    if (std::strcmp(argv[1], "menu-alone") == 0) {
        QApplication app(argc, argv);
        appearance::apply(app);
        MenuWindow menu;
        menu.installEventFilter(&firstPaint);
        menu.show();
        return QApplication::exec();
    }
    return 2;
#elif defined(KESTROVANE_BARE_ONLY)
    return 2;
#else
    int programArgc = 1;
    return program::run(programArgc, argv,
                        [&firstPaint](QWidget& menu) { menu.installEventFilter(&firstPaint); });
#endif
}
