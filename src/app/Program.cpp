#include "Program.h"

#include "Appearance.h"
#include "CommandLine.h"
#include "CompanionsLoader.h"
#include "MenuWindow.h"
#include "ProgramIdentity.h"
#include "RandomSource.h"
#include "RollWindows.h"
#include "TableSettings.h"
#include "TerminationSignals.h"
#include "Translations.h"
#include "WindowNavigator.h"

#include <QApplication>
#include <QFileInfo>

namespace program {

namespace {

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

} // namespace

int run(int argc, char* argv[], const StartedHook& started) {
    identity::apply();
    // The command line is answered in the user's language without a display: a core
    // application for that alone, gone before the windows' one exists. With no arguments and a
    // display there is nothing to answer, and the start is spared its memory.
    commandline::Outcome asked;
    if (argc > 1 || !commandline::hasDisplay()) {
        QCoreApplication commandLine(argc, argv);
        translations::install(commandLine);
        asked = commandline::read(QCoreApplication::arguments());
        if (!asked.run) {
            return asked.exitCode;
        }
    }
    // Without the platform plugin the toolkit would abort with advice to reinstall it.
    if (const auto plugin = commandline::missingPlatformPlugin(argumentsOf(argc, argv))) {
        QCoreApplication report(argc, argv);
        translations::install(report);
        commandline::reportMissingPlatformPlugin(
            QFileInfo(QString::fromLocal8Bit(argv[0])).fileName(), *plugin);
        return 1;
    }
    // A display that does not answer would end in the toolkit's abort as well.
    if (const auto display = commandline::silentDisplay(argumentsOf(argc, argv))) {
        QCoreApplication report(argc, argv);
        translations::install(report);
        commandline::reportSilentDisplay(argumentsOf(argc, argv), *display);
        return 1;
    }
    QApplication app(argc, argv);
    translations::install(app);
    appearance::apply(app);
    // Only the navigator ends the program; closing a roll window or the about box never does.
    QApplication::setQuitOnLastWindowClosed(false);

    dice::RandomSource source;
    // The roll log, the characters and the table, with their libraries, come once a roll
    // window is painted, or with the first of their windows.
    WindowNavigator navigator(
        [&source](RollWindowKind kind) { return createRollWindow(kind, source); }, {},
        [&source] { return loadCompanions(source); });
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &navigator,
                     &WindowNavigator::EndProgram);
    navigator.StartUp();
    // Posting starts with the program where it is on, so that what waits is posted;
    // otherwise with the Table window.
    if (tablesettings::posting()) {
        navigator.companions();
    }
    if (asked.openLog) {
        navigator.ShowRollLog();
    }
    if (asked.openCharacter) {
        navigator.ShowCharacter();
    }
    if (asked.openTable) {
        navigator.ShowTable();
    }
    if (asked.openStatistics) {
        navigator.ShowStatistics();
    }
    if (started) {
        started(*navigator.menuWindow());
    }
    return QApplication::exec();
}

} // namespace program
