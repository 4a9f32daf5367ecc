/*
 * Works out how long a wait loop rests, as the time to the next change of the clock text plus a
 * whole second for each reading passed over.
 */
#include "console/clock_rest.h"

namespace console {

int64_t nanosecondsUntilClockTextChanges(int64_t intoSecond, bool localTimeJumpsAtNextSecond) {
    constexpr int64_t halfSecond = nanosecondsPerSecond / 2;
    if (intoSecond < halfSecond) {
        return halfSecond - intoSecond;
    }
    // From 750 ms into the second the change is at 1500 ms, so 750 ms away; before a jump it is at
    // 1000 ms, 250 ms away.
    const int64_t nextChange =
        localTimeJumpsAtNextSecond ? nanosecondsPerSecond : nanosecondsPerSecond + halfSecond;
    return nextChange - intoSecond;
}

int64_t nanosecondsOverTheStretch(const Stretch& stretch, const platform::ClockReading& reading,
                                  bool localTimeJumpsAtNextSecond) {
    if (localTimeJumpsAtNextSecond || stretch.readings <= 0 ||
        !(timeShownBy(reading) == stretch.after)) {
        return 0;
    }
    // A longer stretch is cut to 3599 readings, which keeps the extra rest below an hour.
    const int32_t readings = stretch.readings < longestStretch ? stretch.readings : longestStretch;
    return int64_t{readings} * nanosecondsPerSecond;
}

}  // namespace console
