// A trigger's window: the clock readings during which it fires. The match of the wait loop, the
// rest that passes over readings before a window, and the question whether a trigger can fire at
// all are each asked of this one window.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "trigger_waiter/trigger_list.h"

namespace zephra {

// The readings hour:minute:second with `firstSecond` <= second < `endSecond`: from the stored
// (even) second on, ten of them, never into the next minute.
struct TriggerWindow {
    int16_t hour;
    int16_t minute;
    int16_t firstSecond;
    int16_t endSecond;
};

TriggerWindow windowOf(uint16_t packedTrigger);

// Whether the window holds the time.
bool holds(const TriggerWindow& window, console::TimeOfDay time);

// Whether any reading the clock gives lies in the window. Not one does for an hour of 25 to 31, a
// minute of 60 to 63, a stored second of 60 or 62, or an hour of 24 past 24:00:00.
bool holdsAClockReading(const TriggerWindow& window);

// Whether any trigger of the list can ever fire; false for an empty list.
bool someTriggerCanFire(const TriggerList& triggers);

}  // namespace zephra
