/*
 * Turns the argument list into an Outcome and finds out whether the windows can open at all.
 * read() registers the options, parses, and answers help, version and mistakes itself, returning
 * run = false with an exit code; otherwise it returns which extra windows to open.
 * missingPlatformPlugin() is a separate check of the environment, the arguments and the plugin
 * folder, and the name it returns is meant for reportMissingPlatformPlugin(). Texts are translated
 * at the moment of the call, so the translators have to be installed first.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <algorithm>
#include <cstdio>

namespace commandline {

namespace {

// Lends tr() to the free functions here; translations are looked up under the context
// "CommandLine", so a new name would lose them.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The toolkit's own options, which it takes before the program sees the rest; each with
// whether it takes a value.
constexpr std::pair<const char*, bool> ToolkitOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"display", true},       {"geometry", true},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},  {"name", true},
    {"title", true},         {"visual", true},
    {"ncols", true},         {"cmap", false},
    {"nograb", false},       {"dograb", false},
    {"sync", false},
};

// Encodes for the user's locale and flushes, so that the text is out before the program goes on or
// ends.
void write(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

bool hasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            return true;
        }
    }
    return false;
}

std::optional<QString> missingPlatformPlugin(const QStringList& arguments) {
#if defined(Q_OS_LINUX)
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // An option on the command line overrides the environment. A -platform that comes last, with
    // no value after it, is passed over.
    const qsizetype named = arguments.indexOf(QStringLiteral("-platform"));
    if (named >= 0 && named + 1 < arguments.size()) {
        platform = arguments[named + 1];
    }
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool chosen = !platform.isEmpty();
    if (!chosen) {
        // With DISPLAY set, xcb is the one looked for even in a Wayland session; wayland is
        // assumed only without it.
        platform = wayland && !x11 ? QStringLiteral("wayland") : QStringLiteral("xcb");
    }
    // The first of a list ("wayland;xcb") is tried first; the name's options (":fontengine=")
    // are not the plugin's.
    const QString first = platform.section(u';', 0, 0).section(u':', 0, 0);
    const QString plugins =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/");
    // Each plugin by its file's name: a pattern would cost the start a regular expression.
    const auto installed = [&plugins](const QString& name) {
        // Either of Wayland's two files will do; another name maps to one file, "xcb" to
        // libqxcb.so.
        const QStringList files = name == QStringLiteral("wayland")
                                      ? QStringList{QStringLiteral("libqwayland-generic.so"),
                                                    QStringLiteral("libqwayland-egl.so")}
                                      : QStringList{QStringLiteral("libq%1.so").arg(name)};
        return std::any_of(files.begin(), files.end(), [&plugins](const QString& file) {
            return QFileInfo::exists(plugins + file);
        });
    };
    if (first.isEmpty() || installed(first)) {
        return std::nullopt;
    }
    // A Wayland session that also offers X11 opens the windows there.
    if (!chosen && first == QStringLiteral("wayland") && x11 && installed(QStringLiteral("xcb"))) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return std::nullopt;
    }
    // The bare name: "wayland;xcb" comes back as "wayland", the form that
    // reportMissingPlatformPlugin() compares against.
    return first;
#else
    Q_UNUSED(arguments)
    return std::nullopt;
#endif
}

void reportMissingPlatformPlugin(const QString& program, const QString& plugin) {
    // Both values go in by one arg() call, so a "%2" inside the plugin's name is not replaced in
    // turn.
    const QString line =
        plugin == QStringLiteral("wayland")
            ? Texts::tr("The toolkit's plugin for Wayland is not installed: install the Debian "
                        "package qt6-wayland (sudo apt install qt6-wayland), or start it under "
                        "X11.")
            : Texts::tr("The toolkit's platform plugin \"%1\" is not installed in %2.")
                  .arg(plugin,
                       QDir::toNativeSeparators(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                                QStringLiteral("/platforms")));
    write(stderr, QStringLiteral("%1: %2\n").arg(program, line));
}

// The order of the checks decides the answer: mistakes first, so "--help stray" ends with 2, then
// help, then version, and the display last, so that both are answered without one. Exit codes are
// 0 for an answer, 1 for no display and 2 for a mistake.
Outcome read(const QStringList& arguments) {
    QCommandLineParser parser;
    // Without this, "-platform" would be read as the short options p, l, a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Texts::tr(
        "Rolls dice for Shadowrun and other tabletop role-playing games. The main menu opens\n"
        "the Basic window (six-sided dice against a target under the rule of six), the\n"
        "Normal window (any mix of d2 to d100) and the Special window (opposed test, success\n"
        "contest, open test, success test and initiative).\n"
        "\n"
        "The toolkit's own options, such as -platform and -style, are accepted too."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  Texts::tr("Shows this help and ends."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     Texts::tr("Shows the version and ends."));
    const QCommandLineOption log(QStringLiteral("log"),
                                 Texts::tr("Opens the roll log beside the main menu."));
    parser.addOption(help);
    parser.addOption(version);
    const QCommandLineOption character(
        QStringLiteral("character"), Texts::tr("Opens the Character window beside the main menu."));
    const QCommandLineOption table(
        QStringLiteral("table"),
        Texts::tr("Opens the Table window, which posts every press to the group's chat."));
    parser.addOption(log);
    parser.addOption(character);
    parser.addOption(table);
    // A core application leaves these in the arguments, so unless they are registered "-style
    // fusion" would be refused as an unknown option.
    for (const auto& [name, takesValue] : ToolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        // With no value name the option is a plain switch, and the "xcb" of "-platform xcb" would
        // be left over as a positional argument and refused below.
        if (takesValue) {
            option.setValueName(QStringLiteral("value"));
        }
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program = QStringLiteral("kestrovane");
    // The usage names the program as a user types it, whatever path started it.
    QString usage = parser.helpText();
    // Mirrors what the parser puts after "Usage:", so that it can be found: "/usr/bin/kestrovane
    // [options]" becomes "kestrovane [options]". Only the first occurrence is replaced.
    const QString started = QCoreApplication::instance() && !arguments.isEmpty()
                                ? arguments.constFirst()
                                : QStringLiteral("<executable_name>");
    if (const qsizetype at = usage.indexOf(started); at >= 0) {
        usage.replace(at, started.size(), program);
    }
    // parse() reports failure to the caller, where process() would end the program itself.
    if (!parser.parse(arguments)) {
        write(stderr, QStringLiteral("%1: %2\n").arg(program, parser.errorText()));
        write(stderr, usage);
        return {false, 2};
    }
    // Every mistake in one form, the parser's own: "Unknown option 'bogus'."
    if (!parser.positionalArguments().isEmpty()) {
        write(stderr, QStringLiteral("%1: %2\n")
                          .arg(program, Texts::tr("Unexpected argument '%1'.")
                                            .arg(parser.positionalArguments().constFirst())));
        write(stderr, usage);
        return {false, 2};
    }
    if (parser.isSet(help)) {
        write(stdout, usage);
        return {false, 0};
    }
    // The version is read from the application, so identity::apply() has to run before read().
    if (parser.isSet(version)) {
        write(stdout,
              QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion()));
        return {false, 0};
    }
    // Without a display the toolkit would abort with advice to reinstall it.
    if (!parser.isSet(QStringLiteral("platform")) && !hasDisplay()) {
        // The command as the user typed it; xvfb-run comes with Debian's xvfb.
        write(stderr,
              QStringLiteral("%1: %2\n")
                  .arg(program, Texts::tr("No graphical session: neither DISPLAY nor "
                                          "WAYLAND_DISPLAY is set. Without one, start it "
                                          "as 'xvfb-run -a %1' (xvfb-run is in the "
                                          "Debian package xvfb).")
                                    .arg(arguments.isEmpty() ? program : arguments.constFirst())));
        return {false, 1};
    }
    // run and exitCode keep their defaults, true and 0.
    return {.openLog = parser.isSet(log),
            .openCharacter = parser.isSet(character),
            .openTable = parser.isSet(table)};
}

} // namespace commandline
