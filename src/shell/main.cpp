#include "Appearance.h"
#include "ProgramIdentity.h"
#include "RandomSource.h"
#include "RollWindows.h"
#include "TerminationSignals.h"
#include "WindowNavigator.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    identity::apply();
    appearance::apply(app);
    // Only the navigator ends the program; closing a roll window or the about box never does.
    QApplication::setQuitOnLastWindowClosed(false);

    dice::RandomSource source;
    WindowNavigator navigator(
        [&source](RollWindowKind kind) { return createRollWindow(kind, source); });
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &navigator,
                     &WindowNavigator::EndProgram);
    navigator.StartUp();
    return QApplication::exec();
}
