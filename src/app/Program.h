#pragma once

#include <functional>

class QWidget;

// The whole program, from the command line to the end of its event loop: what main() runs.
namespace program {

// Called once the main menu has been created and shown, before the event loop starts.
using StartedHook = std::function<void(QWidget& mainMenu)>;

// Answers the command line, or opens the main menu and runs until the program ends; returns
// the exit code.
int run(int argc, char* argv[], const StartedHook& started = {});

} // namespace program
