// The clocks on POSIX: the time of day, the wall clock in local time, and the monotonic clock
// that the short waits within a pass are timed by. A pass converts the clock to local time once;
// the rest asks for the next second's local time only where local time can jump, at a minute's
// end, where it also reads the system's time zone again (time_zone.h).
#pragma once

#include <time.h>

#include <cstdint>

#include "console/platform.h"

namespace console::posix {

// The time of day, on CLOCK_REALTIME.
timespec timeOfDay();

platform::ClockReading readLocalClock();

// The local time of day at `at`, as readLocalClock gives it.
platform::ClockReading localReadingAt(const timespec& at);

// Whether local time does not run on from `wholeSecond` to the second after it; at a minute's
// end, with the zone read again for the second after it.
bool localTimeJumpsAfter(time_t wholeSecond);

// Nanoseconds on CLOCK_MONOTONIC.
int64_t monotonicNanoseconds();

}  // namespace console::posix
