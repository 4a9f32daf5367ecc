// The time of day on Windows: the system time in local time, with the time zone's rule for each
// moment. A pass converts the clock to local time once; the rest asks for the next second's
// local time only where local time can jump.
#pragma once

#include <windows.h>

#include "console/platform.h"

namespace console::windows {

platform::ClockReading readLocalClock();

// How long until the clock text can next change, rounded up to the millisecond.
DWORD millisecondsUntilClockTextChanges();

}  // namespace console::windows
