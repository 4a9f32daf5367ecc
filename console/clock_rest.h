// The rest between two passes of a wait loop that found nothing to do: until the clock text can
// next change. The text is the time of day rounded to the second, so it changes when the time of
// day next passes a half second; where local time jumps at the next whole second (midnight, where
// 24:00:00 becomes 00:00:00, or a daylight-saving step) it changes at that whole second already.
// Every reading of the clock is seen, at one pass a second.
//
// Every platform's backend and the simulated console rest by this rule: each says how far into its
// second the time of day is, and whether local time jumps at the next whole second, which the jump
// test below tells from the local times of day of the two seconds (local_seconds.h converts them
// where the system clock counts seconds apart from local time). On DOS, whose clock moves only with
// the timer's interrupt, the rest halts from one interrupt to the next until that moment.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "console/platform.h"
#include "console/time_units.h"

namespace console {

// `intoSecond`: 0 to 999 999 999 nanoseconds past the whole second.
int64_t nanosecondsUntilClockTextChanges(int64_t intoSecond, bool localTimeJumpsAtNextSecond);

// How much longer than to the next change a rest over `stretch` lasts, when the clock read for the
// rest gives `reading`: a whole second for each reading passed over. None when that reading no
// longer shows the one the stretch was counted from (the clock text changed since, and the
// stretch's first reading may already be the next), nor when local time jumps at the next whole
// second (the readings after the jump are not the ones the stretch was counted for).
int64_t nanosecondsOverTheStretch(const Stretch& stretch, const platform::ClockReading& reading,
                                  bool localTimeJumpsAtNextSecond);

// The time of day a clock text shows for a reading: rounded to the nearest second.
TimeOfDay timeShownBy(const platform::ClockReading& reading);

// Local time jumps only where a minute begins (midnight and daylight-saving steps fall there), so
// a backend asks for the next second's local time only when the second now is the last of its
// minute (59, or a leap second's 60).
constexpr bool nextSecondBeginsAMinute(int secondOfMinute) {
    return secondOfMinute >= 59;
}

// Whether local time jumps from one whole second to the next, given as seconds since midnight.
constexpr bool localTimeJumps(int32_t secondOfDayBefore, int32_t secondOfDayAfter) {
    return secondOfDayAfter != secondOfDayBefore + 1;
}

// The jump test on a clock that keeps only the local time of day (DOS, the simulated console),
// which runs on from one second to the next but at midnight.
constexpr bool localTimeJumpsAfterTheSecondOfDay(int32_t second) {
    return localTimeJumps(second, (second + 1) % secondsPerDay);
}

}  // namespace console
