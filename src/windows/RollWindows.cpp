/*
 * Picks the window class for the requested kind and returns it without a parent; the base class
 * makes it delete itself once closed.
 */
#include "RollWindows.h"

#include "basic/BasicWindow.h"
#include "normal/NormalWindow.h"
#include "testroll/TestRollWindow.h"

RollWindow* createRollWindow(RollWindowKind kind, dice::UniformSource& source) {
    switch (kind) {
    case RollWindowKind::Basic:
        return new BasicWindow(source);
    case RollWindowKind::Normal:
        return new NormalWindow(source);
    case RollWindowKind::Special:
        return new TestRollWindow(source);
    }
    return nullptr;
}
