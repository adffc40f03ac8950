#pragma once

#include "RollWindowKind.h"

class RollWindow;
namespace dice {
class UniformSource;
}

// A new roll window of that kind, from its design, drawing its dice from source.
RollWindow* createRollWindow(RollWindowKind kind, dice::UniformSource& source);
