#pragma once

#include "PressFacts.h"
#include "PressRecord.h"

// A Basic press for the table's tests: four dice, among them a 15 that was rolled as 6 + 6 + 3.
inline PressRecord tablePress(int count = 4) {
    static const dice::DieResult dice[] = {15, 4, 6, 1};
    PressRecord p;
    p.window = QLatin1StringView(presskeys::Basic);
    p.entries = pressfacts::basicEntries(static_cast<dice::Number>(count), 4);
    p.outcome = pressfacts::successOutcome(2);
    p.dice = {{QString(), dice}};
    return p;
}
