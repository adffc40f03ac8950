#pragma once

#include "MenuWindow.h"
#include "RollWindow.h"
#include "RollWindows.h"
#include "WindowNavigator.h"
#include "WindowTesting.h"

#include <QPushButton>

// The whole program as main() builds it, with dice from Source, except that ending it is only
// counted.
template <typename Source> struct TestProgram {
    Source source;
    int ends = 0;
    WindowNavigator navigator{
        [this](RollWindowKind kind) { return createRollWindow(kind, source); }, [this] { ++ends; }};

    TestProgram() { navigator.StartUp(); }
    MenuWindow* menu() const { return navigator.menuWindow(); }
    RollWindow* open(const char* button) {
        child<QPushButton>(menu(), button)->click();
        return navigator.rollWindow();
    }
};
