// The elapsed clock on a POSIX system: CLOCK_BOOTTIME where the system has it, so that time spent
// in suspend counts as the time of day says it passed, else CLOCK_MONOTONIC. Neither moves when
// the time of day is set or local time changes to or from daylight saving.
#include <time.h>

#include <cstdint>
#include <optional>

#include "console/platform.h"
#include "console/time_units.h"

namespace console::platform {
namespace {

// The clock to read, chosen at the first reading and kept, so that every reading of a run counts
// on the same clock. A kernel too old for CLOCK_BOOTTIME refuses it at run time.
clockid_t elapsedClockId() {
#ifdef CLOCK_BOOTTIME
    static const clockid_t chosen = [] {
        timespec probe{};
        return ::clock_gettime(CLOCK_BOOTTIME, &probe) == 0 ? clockid_t{CLOCK_BOOTTIME}
                                                            : clockid_t{CLOCK_MONOTONIC};
    }();
    return chosen;
#else
    return CLOCK_MONOTONIC;
#endif
}

}  // namespace

std::optional<int64_t> readElapsedClock() {
    timespec now{};
    if (::clock_gettime(elapsedClockId(), &now) != 0) {
        return std::nullopt;
    }
    return int64_t{now.tv_sec} * millisecondsPerSecond + now.tv_nsec / nanosecondsPerMillisecond;
}

}  // namespace console::platform
