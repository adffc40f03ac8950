// A process whose start is measured: with "menu", the program up to its main menu; with
// "bare", a bare Qt program with one button; with "menu-alone", the main menu's window and
// fonts alone, in a program that is nothing else. At its window's first paint it prints its
// resident memory in KiB and ends at once. With "roll-window", the program opens the Basic
// window from its main menu once the menu is painted, and at the Basic window's first paint
// prints its resident memory, the seconds from the press of the menu's button to that paint,
// and 1 if the companions' module was loaded by then, 0 if not. Built three times: linked with the
// whole program; as the bare baseline, with Qt Widgets alone (KESTROVANE_BARE_ONLY); and with the
// main menu's window and Qt Widgets alone (KESTROVANE_MENU_ALONE).
#if defined(KESTROVANE_MENU_ALONE)
#include "Appearance.h"
#include "MenuWindow.h"
#elif !defined(KESTROVANE_BARE_ONLY)
#include "Program.h"
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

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

#if !defined(KESTROVANE_MENU_ALONE) && !defined(KESTROVANE_BARE_ONLY)
bool companionsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("kestrovane-companions");
}

// Once the main menu is painted, presses its Basic button; reports at the roll window's first
// paint, and its flush. The whole application is watched, since the window is made and shown
// within the press.
class RollWindowPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return QObject::eventFilter(watched, event);
        }
        if (!m_pressed) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this,
                               [this, menu = static_cast<QWidget*>(watched)] { press(menu); });
        } else if (watched->inherits("RollWindow")) {
            qApp->removeEventFilter(this);
            const std::chrono::duration<double> waited =
                std::chrono::steady_clock::now() - m_pressed.value();
            const bool loaded = companionsLoaded();
            QTimer::singleShot(0, [waited, loaded] {
                std::printf("%ld %.6f %d\n", residentKiB(), waited.count(), loaded ? 1 : 0);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void press(QWidget* menu) {
        auto* basic = menu->findChild<QAbstractButton*>(QStringLiteral("cmdBasic"));
        if (!basic) {
            std::_Exit(3);
        }
        qApp->installEventFilter(this);
        m_pressed = std::chrono::steady_clock::now();
        basic->click();
    }

    std::optional<std::chrono::steady_clock::time_point> m_pressed;
};
#endif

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
    RollWindowPaint rollWindowPaint;
    QObject* const watch = std::strcmp(argv[1], "roll-window") == 0
                               ? static_cast<QObject*>(&rollWindowPaint)
                               : &firstPaint;
    return program::run(programArgc, argv,
                        [watch](QWidget& menu) { menu.installEventFilter(watch); });
#endif
}
