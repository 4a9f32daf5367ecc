#include "console/clock_rest.h"

namespace console {

int64_t nanosecondsUntilClockTextChanges(int64_t intoSecond, bool localTimeJumpsAtNextSecond) {
    constexpr int64_t halfSecond = nanosecondsPerSecond / 2;
    if (intoSecond < halfSecond) {
        return halfSecond - intoSecond;
    }
    const int64_t nextChange =
        localTimeJumpsAtNextSecond ? nanosecondsPerSecond : nanosecondsPerSecond + halfSecond;
    return nextChange - intoSecond;
}

}  // namespace console
