// The clock readings a rest may pass over where nothing is seen: those before the next trigger
// window of the minute.
#pragma once

#include "console/console.h"
#include "trigger_waiter/trigger_list.h"

namespace zephra {

// The readings after `now`, within its minute, that come before the first one a trigger's window
// holds: the rest ends at the change at which that window's first reading is read, or, with none
// left in the minute, the next minute's first. A stretch never crosses a minute, so that midnight,
// a daylight-saving step and the look at the system's zone at a minute's end each meet a pass in
// the minute's last second, where the next minute's first reading is read. Empty at 24:00:00,
// which 00:00:00 follows.
console::Stretch stretchBeforeAWindow(const TriggerList& triggers, console::TimeOfDay now);

}  // namespace zephra
