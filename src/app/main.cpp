#include "Program.h"

#ifdef _WIN32
#include <cstdio>
#include <windows.h>
#endif

int main(int argc, char* argv[]) {
    const int status = program::run(argc, argv);
#ifdef _WIN32
    // Every window is closed and every store has written and closed its files by now. What is
    // left is the runtime libraries' own unloading, where MinGW's C++ library was seen to hang
    // the process for good (under Wine, after a store's thread had ended); the program ends
    // here instead, with its status.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
#endif
    return status;
}
