#pragma once

// Who the program is to the desktop: its name, version and application id, by which the
// desktop matches its windows to the menu entry and the icon that the package installs.
namespace identity {

// Sets the identity of the application; it may come before the QApplication exists, so that
// the command line can answer --version without one.
void apply();

} // namespace identity
