#include "seconds_waiter/elapsed_count.h"

#include "console/console.h"
#include "console/time_units.h"

namespace morvante {

using console::hundredthsPerSecond;
using console::millisecondsPerHundredth;
using console::millisecondsPerSecond;

int64_t millisecondsUntilCountRunsOut(int16_t startHundredths, int32_t count) {
    constexpr int64_t halfSecond = millisecondsPerSecond / 2;
    // From the second the start text names: a reading in the upper half of a second rounds up to
    // the next one, so it stands before the second of its text.
    const int64_t pastTextSecond =
        startHundredths * millisecondsPerHundredth -
        (startHundredths >= hundredthsPerSecond / 2 ? millisecondsPerSecond : 0);
    return int64_t{count} * millisecondsPerSecond - halfSecond - pastTextSecond;
}

bool countHasRunOut(int64_t elapsed, int16_t startHundredths, int32_t count) {
    return elapsed + endToleranceMilliseconds >=
           millisecondsUntilCountRunsOut(startHundredths, count);
}

int32_t readingsBeforeTheCountRunsOut(int64_t elapsed, int16_t startHundredths, int32_t count) {
    // A pass r seconds later would not find the count run out while r seconds fall short of this.
    const int64_t shortOfTheEnd =
        millisecondsUntilCountRunsOut(startHundredths, count) - endToleranceMilliseconds - elapsed;
    if (shortOfTheEnd <= millisecondsPerSecond) {
        return 0;
    }
    constexpr int32_t most = console::longestStretch;
    if (shortOfTheEnd > (int64_t{most} + 1) * millisecondsPerSecond) {
        return most;
    }
    // Within 32 bits now, where every target divides without a helper of the compiler's.
    return (static_cast<int32_t>(shortOfTheEnd) - 1) / static_cast<int32_t>(millisecondsPerSecond);
}

}  // namespace morvante
