#pragma once

#include <cstdio>
#include <cstdlib>
#ifdef _WIN32
#include <windows.h>
#endif

// Ends a helper program with its status once it has closed its files. On Windows it ends as
// the program's own main() does there, past the runtime libraries' unloading, where MinGW's
// C++ library can hang a process's exit (under Wine, after a store's thread has ended).
[[noreturn]] inline void endProcess(int status) {
#ifdef _WIN32
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
#endif
    std::exit(status);
}
