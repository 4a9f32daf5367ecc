// The time of day on POSIX: the wall clock in local time. A pass converts the clock to local time
// once; the rest asks for the next second's local time only where local time can jump.
#pragma once

#include <time.h>

#include "console/platform.h"

namespace console::posix {

platform::ClockReading readLocalClock();

// Whether local time does not run on from `wholeSecond` to the second after it.
bool localTimeJumpsAfter(time_t wholeSecond);

}  // namespace console::posix
