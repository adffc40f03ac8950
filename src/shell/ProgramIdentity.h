#pragma once

// Who the program is to the desktop: its name, version and application id, by which the
// desktop matches its windows to the menu entry and the icon that the package installs.
namespace identity {

// Sets the identity on the running application. Call once, after the QApplication exists.
void apply();

} // namespace identity
