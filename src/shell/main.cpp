#include "Appearance.h"
#include "RandomSource.h"
#include "RollWindows.h"
#include "WindowNavigator.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    appearance::apply(app);
    // Only the navigator ends the program; closing a roll window or the about box never does.
    QApplication::setQuitOnLastWindowClosed(false);

    dice::RandomSource source;
    WindowNavigator navigator(
        [&source](RollWindowKind kind) { return createRollWindow(kind, source); });
    navigator.StartUp();
    return QApplication::exec();
}
