#pragma once

// What the player chose for the log, kept in the program's settings.
namespace logsettings {

// Whether the player keeps a log, as the Roll Log window last set it; yes at first.
bool keeping();
void saveKeeping(bool keeping);

} // namespace logsettings
