// The rest between two passes of a wait loop that found nothing to do: until the clock text can
// next change. The text is the time of day rounded to the second, so it changes when the time of
// day next passes a half second; where local time jumps at the next whole second (midnight, where
// 24:00:00 becomes 00:00:00, or a daylight-saving step) it changes at that whole second already.
// Every reading of the clock is seen, at one pass a second.
//
// Each platform only says how far into its second the time of day is, and whether local time
// jumps at the next whole second.
#pragma once

#include <cstdint>

namespace console {

constexpr int64_t nanosecondsPerSecond = 1'000'000'000;

// `intoSecond`: 0 to 999 999 999 nanoseconds past the whole second.
int64_t nanosecondsUntilClockTextChanges(int64_t intoSecond, bool localTimeJumpsAtNextSecond);

}  // namespace console
