#pragma once

// Who the program is to the desktop: its name, version and application id, by which the
// desktop matches its windows to the menu entry and the icon that the package installs.
namespace identity {

// The application id, in reverse-DNS form; also the name of the desktop file and the icon.
inline constexpr char ApplicationId[] = "org.kestrovane.Kestrovane";

// Sets the identity on the running application. Call once, after the QApplication exists.
void apply();

} // namespace identity
