#pragma once

#include "TestRoll.h"

#include <QString>

// What a test found, in the words of the Special window's message line.
QString testMessage(dice::TestKind test, const dice::TestFindings& found);
