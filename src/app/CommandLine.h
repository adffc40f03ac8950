#pragma once

#include <QStringList>

#include <optional>

// What the command line asks for. The program takes no arguments of its own beyond --help,
// --version, --log, --character, --table and --statistics; the toolkit's own options (-platform,
// -style, ...) are accepted and left to it.
namespace commandline {

struct Outcome {
    // Go on to open the windows; otherwise end at once with exitCode.
    bool run = true;
    int exitCode = 0;
    // --log: the Roll Log window opens beside the main menu.
    bool openLog = false;
    // --character: the Character window opens beside the main menu.
    bool openCharacter = false;
    // --table: the Table window opens beside the main menu.
    bool openTable = false;
    // --statistics: the Statistics window opens beside the main menu.
    bool openStatistics = false;
};

// Reads the arguments (the program's name first) before any window exists, so that --help,
// --version and a mistake are answered without a display, in the language of the translators
// installed. Writes help and the version to standard output, and a mistake with the usage to
// standard error. With no display to open windows on (and no platform named), it says so and
// the program ends with 1.
Outcome read(const QStringList& arguments);

// Whether the windows have somewhere to open: a platform named in the environment, or an X11
// or Wayland display.
bool hasDisplay();

// The platform plugin the toolkit would load for the windows when it is not installed (as
// "wayland" on a Wayland session without Debian's qt6-wayland), or nothing. Under a Wayland
// session that also offers X11 (Xwayland) without the plugin, the windows are sent to X11
// instead. Reads the arguments for -platform.
std::optional<QString> missingPlatformPlugin(const QStringList& arguments);

// Says, in one line on standard error, which plugin is missing and what provides it.
void reportMissingPlatformPlugin(const QString& program, const QString& plugin);

// The display the toolkit would open the windows on when nothing answers there (as
// "DISPLAY=:99" or "WAYLAND_DISPLAY=wayland-1"), or nothing. Only the platform that will be
// used is looked at; one without a display, as offscreen, always answers.
std::optional<QString> silentDisplay(const QStringList& arguments);

// Says, in one line on standard error, that nothing answers at the display and how to start
// the program instead, with the arguments (the program's name first) as typed.
void reportSilentDisplay(const QStringList& arguments, const QString& display);

} // namespace commandline
