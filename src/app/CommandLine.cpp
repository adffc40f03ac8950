/*
 * Turns the argument list into an Outcome and, on Linux, checks beforehand what the toolkit needs
 * to open a window, so that a failure can be told in one line. read() parses the program's options
 * together with the toolkit's and prints help, version or mistakes itself. missingPlatformPlugin()
 * and silentDisplay() both start from platformOf(): the first looks for a plugin's file, the
 * second tries to connect to the display. Each gives an empty optional when there is nothing to
 * report, otherwise the text its report function puts in the message. The environment is read
 * afresh on each call.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

#include <algorithm>
#include <cstddef>
#include <cstdio>

#if defined(Q_OS_LINUX)
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace commandline {

namespace {

// Gives the free functions below a tr() whose strings are filed under the context CommandLine;
// renaming that context would detach existing translations.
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

// The text goes out in the locale's 8-bit encoding. The temporary byte array lives until fputs
// returns, so its pointer stays valid; the flush puts the text out even if the process ends
// abruptly afterwards.
void write(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The command as typed, each argument in a form the shell takes back as it is.
QString typedCommand(const QStringList& arguments) {
    QStringList words;
    for (const QString& argument : arguments) {
        // all_of is true for an empty range, so emptiness is tested apart: an empty argument must
        // be quoted as "" or it would vanish from the command.
        const bool plain =
            !argument.isEmpty() && std::all_of(argument.begin(), argument.end(), [](QChar c) {
                return c.isLetterOrNumber() || QStringLiteral("_./=:,+@%-").contains(c);
            });
        QString word = argument;
        if (!plain) {
            // The backslash has to come first: the later replacements add backslashes, which would
            // otherwise be doubled. For example, a b$c becomes "a b\$c" with its quotes.
            for (const QChar special : {u'\\', u'"', u'$', u'`'}) {
                word.replace(special, QStringLiteral("\\") + special);
            }
            word = u'"' + word + u'"';
        }
        words << word;
    }
    return words.join(u' ');
}

#if defined(Q_OS_LINUX)
// The platform the toolkit will take: -platform, QT_QPA_PLATFORM, or the session's; with
// whether the user named it.
std::pair<QString, bool> platformOf(const QStringList& arguments) {
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // The argument overrides the environment. A -platform in last place has no value to read, so
    // the variable's value stands.
    const qsizetype named = arguments.indexOf(QStringLiteral("-platform"));
    if (named >= 0 && named + 1 < arguments.size()) {
        platform = arguments[named + 1];
    }
    if (!platform.isEmpty()) {
        return {platform, true};
    }
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    // Wayland is picked only when DISPLAY is unset or empty; a session offering both gets xcb, and
    // so does one that offers neither.
    return {wayland && !x11 ? QStringLiteral("wayland") : QStringLiteral("xcb"), false};
}

// Tries a connection and closes it at once without sending anything. True means there is nothing
// to complain of, which is why a socket that can't even be created counts as true.
bool accepts(int family, const sockaddr* address, socklen_t length) {
    const int socket = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return true; // Not ours to judge: the toolkit says what is wrong.
    }
    const bool connected = ::connect(socket, address, length) == 0;
    ::close(socket);
    return connected;
}

bool localAccepts(const QByteArray& path, bool abstract) {
    // Zeroing the structure supplies both the leading zero byte that marks an abstract name and
    // the terminator after a path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0;
    // A name that would not leave room for a final zero byte can't be tried here, so it is not
    // reported as silent.
    if (path.size() + offset >= qsizetype(sizeof address.sun_path)) {
        return true;
    }
    std::copy(path.begin(), path.end(), address.sun_path + offset);
    // An abstract name is compared by its exact length, so its leading zero is counted but no
    // terminator; a path counts its terminator instead. For the 17 characters of /tmp/.X11-unix/X0
    // both come to 18 bytes past the offset of sun_path.
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return accepts(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
}

// Whether an X server answers at the name, as libxcb reaches it: ":n" on the local socket
// (abstract first, as on Linux), "host:n" over TCP on port 6000 + n. Forms it reads otherwise
// (a protocol, a socket's path) are left to it.
bool xServerAnswers(const QString& name) {
    // The last colon is the one that splits, since a host may contain colons itself: "::1:0" is
    // host "::1", display 0.
    const qsizetype colon = name.lastIndexOf(u':');
    if (colon < 0 || name.contains(u'/')) {
        return !name.isEmpty() && colon >= 0;
    }
    const QString host = name.left(colon);
    bool number = false;
    // The screen number after the dot is dropped: "host:10.0" gives display 10 and so port 6010.
    // The flag is needed because toInt returns 0 for a failed parse too, and 0 is a valid display.
    const int display = name.mid(colon + 1).section(u'.', 0, 0).toInt(&number);
    if (!number || display < 0) {
        return true;
    }
    if (host.isEmpty() || host == QStringLiteral("unix")) {
        const QByteArray path = QByteArrayLiteral("/tmp/.X11-unix/X") + QByteArray::number(display);
        return localAccepts(path, true) || localAccepts(path, false);
    }
    addrinfo hints{};
    // The family stays unspecified, so IPv4 and IPv6 addresses are both found; fixing the socket
    // type keeps an address from being listed again for other types.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toLocal8Bit().constData(), QByteArray::number(6000 + display).constData(),
                    &hints, &found) != 0) {
        return false;
    }
    bool answered = false;
    // Stops at the first address that accepts. The walk uses its own pointer because freeaddrinfo
    // needs the head of the list.
    for (const addrinfo* at = found; at && !answered; at = at->ai_next) {
        answered = accepts(at->ai_family, at->ai_addr, at->ai_addrlen);
    }
    freeaddrinfo(found);
    return answered;
}
#endif

} // namespace

// Looks at the variables only and contacts nothing. QT_QPA_PLATFORM counts because it may name a
// platform that needs no display, such as offscreen. A variable set to an empty string counts as
// unset.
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
    const auto [platform, chosen] = platformOf(arguments);
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    // The first of a list ("wayland;xcb") is tried first; the name's options (":fontengine=")
    // are not the plugin's.
    const QString first = platform.section(u';', 0, 0).section(u':', 0, 0);
    const QString plugins =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/");
    // Each plugin by its file's name: a pattern would cost the start a regular expression.
    const auto installed = [&plugins](const QString& name) {
        // Either of the two Wayland files is enough; other names map straight to one file, so xcb
        // is looked for as libqxcb.so.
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
    return first;
#else
    Q_UNUSED(arguments)
    return std::nullopt;
#endif
}

void reportMissingPlatformPlugin(const QString& program, const QString& plugin) {
    // Both values are handed to a single arg() call, which replaces in one pass: a "%2" inside the
    // plugin's name stays as text.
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

// Returns the setting that failed, such as DISPLAY=:0, ready for the message. With "wayland;xcb"
// and both silent, the Wayland setting is returned, being the first.
std::optional<QString> silentDisplay(const QStringList& arguments) {
#if defined(Q_OS_LINUX)
    // Each of a list ("wayland;xcb") is tried in turn: one that answers, or needs no display
    // (offscreen, minimal, ...), is enough.
    std::optional<QString> silent;
    // split() returns a list of its own, so the loop does not depend on the temporary pair from
    // platformOf(). With no entries the loop is skipped and nothing is reported.
    for (const QString& entry : platformOf(arguments).first.split(u';', Qt::SkipEmptyParts)) {
        const QString plugin = entry.section(u':', 0, 0);
        QString name;
        // Stays true for plugins other than xcb and the wayland ones, which ends the search below.
        bool answers = true;
        if (plugin == QStringLiteral("xcb")) {
            // The plugin takes -display before DISPLAY.
            QString display = qEnvironmentVariable("DISPLAY");
            const qsizetype named = arguments.indexOf(QStringLiteral("-display"));
            if (named >= 0 && named + 1 < arguments.size()) {
                display = arguments[named + 1];
            }
            name = QStringLiteral("DISPLAY=") + display;
            answers = xServerAnswers(display);
        } else if (plugin.startsWith(QStringLiteral("wayland"))) {
            // A socket handed over by whoever started the program is not looked into.
            if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) {
                return std::nullopt;
            }
            QString display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
            // Taken before the display is turned into a path, so that the message shows the
            // setting and not the socket's location.
            name = QStringLiteral("WAYLAND_DISPLAY=") + display;
            const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
            // A relative name lies under the runtime directory: wayland-0 with /run/user/1000
            // gives /run/user/1000/wayland-0. Without that directory there is no path to try, and
            // the display counts as silent.
            if (!display.startsWith(u'/')) {
                display = runtime.isEmpty() ? QString() : runtime + u'/' + display;
            }
            answers = !display.isEmpty() && localAccepts(QFile::encodeName(display), false);
        }
        if (answers) {
            return std::nullopt;
        }
        if (!silent) {
            silent = name;
        }
    }
    return silent;
#else
    Q_UNUSED(arguments)
    return std::nullopt;
#endif
}

// The argument list must not be empty, as its first entry supplies the program's name.
void reportSilentDisplay(const QStringList& arguments, const QString& display) {
    const QString program = QFileInfo(arguments.constFirst()).fileName();
    // The inner text is filled in first and then passed as a value, so percent signs in the typed
    // command are not taken for placeholders by the outer call.
    write(stderr, QStringLiteral("%1: %2\n")
                      .arg(program, Texts::tr("No display answers at %1. Start it in a graphical "
                                              "session, or as 'xvfb-run -a %2' (xvfb-run is in "
                                              "the Debian package xvfb, and needs xauth).")
                                        .arg(display, typedCommand(arguments))));
}

// The order of the checks decides the result: mistakes first (2), then help and version (0), then
// a missing display (1). So --help works without a session, but --help with an unknown option is
// still an error.
Outcome read(const QStringList& arguments) {
    QCommandLineParser parser;
    // Makes -platform one long option, the same as --platform, instead of a run of single letters.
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
    const QCommandLineOption statistics(
        QStringLiteral("statistics"),
        Texts::tr("Opens the Statistics window: your luck and your dice's fairness."));
    parser.addOption(statistics);
    for (const auto& [name, takesValue] : ToolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        // An option with a value name takes the next argument as its value. Without it, "-style
        // fusion" would leave "fusion" as a positional argument, which is refused below.
        if (takesValue) {
            option.setValueName(QStringLiteral("value"));
        }
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program = QStringLiteral("kestrovane");
    // The usage names the program as a user types it, whatever path started it.
    QString usage = parser.helpText();
    // Mirrors what helpText() puts in the usage line: the path that started the program if an
    // application object exists, a fixed placeholder if not. If neither is found in the text, the
    // usage is left as it is.
    const QString started = QCoreApplication::instance() && !arguments.isEmpty()
                                ? arguments.constFirst()
                                : QStringLiteral("<executable_name>");
    if (const qsizetype at = usage.indexOf(started); at >= 0) {
        usage.replace(at, started.size(), program);
    }
    // parse() reports failure by its return value, whereas process() would end the program itself.
    // Mistakes go to stderr and requested help to stdout, so help can be piped.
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
    if (parser.isSet(version)) {
        write(stdout,
              QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion()));
        return {false, 0};
    }
    // Without a display the toolkit would abort with advice to reinstall it.
    if (!parser.isSet(QStringLiteral("platform")) && !hasDisplay()) {
        // The command as the user typed it; xvfb-run comes with Debian's xvfb, which does not
        // pull in the xauth it runs.
        write(stderr,
              QStringLiteral("%1: %2\n")
                  .arg(program, Texts::tr("No graphical session: neither DISPLAY nor "
                                          "WAYLAND_DISPLAY is set. Without one, start it "
                                          "as 'xvfb-run -a %1' (xvfb-run is in the "
                                          "Debian package xvfb, and needs xauth).")
                                    .arg(arguments.isEmpty() ? program : typedCommand(arguments))));
        return {false, 1};
    }
    // The members not named here keep the defaults that Outcome gives them.
    return {.openLog = parser.isSet(log),
            .openCharacter = parser.isSet(character),
            .openTable = parser.isSet(table),
            .openStatistics = parser.isSet(statistics)};
}

} // namespace commandline
