/*
 * Splits the UTC system time into whole seconds, which localSeconds turns into local time through
 * convertToLocalTime, and a remainder, which gives the hundredths or the wait until the text
 * changes. Each public function reads the ticks once, so that second and remainder belong to the
 * same moment. Both go through the one localSeconds object.
 */
#include "console/windows/clock.h"

#include <cstdint>

#include "console/clock_rest.h"
#include "console/local_seconds.h"
#include "console/time_units.h"

namespace console::windows {
namespace {

constexpr uint64_t ticksPerSecond = 10'000'000;  // a FILETIME counts 100 ns ticks
constexpr uint64_t ticksPerHundredth = ticksPerSecond / hundredthsPerSecond;
constexpr int64_t nanosecondsPerTick = nanosecondsPerSecond / static_cast<int64_t>(ticksPerSecond);

uint64_t utcTicksNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // The high half is widened to 64 bits first; shifting a 32-bit value by 32 would be undefined.
    return (uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
}

// The local time at a UTC second, with the time zone's rule for that moment.
void convertToLocalTime(const int64_t& utcSecond, SYSTEMTIME& into) {
    const uint64_t utcTicks = static_cast<uint64_t>(utcSecond) * ticksPerSecond;
    const FILETIME utc{static_cast<DWORD>(utcTicks), static_cast<DWORD>(utcTicks >> 32)};
    SYSTEMTIME universal{};
    if (!FileTimeToSystemTime(&utc, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &into)) {
        // When either conversion fails, the present local time stands in, whatever second was
        // asked for.
        GetLocalTime(&into);
    }
}

LocalTime timeOf(const SYSTEMTIME& local) {
    return {static_cast<int16_t>(local.wHour), static_cast<int16_t>(local.wMinute),
            static_cast<int16_t>(local.wSecond)};
}

LocalSeconds<int64_t, SYSTEMTIME, convertToLocalTime, timeOf> localSeconds;

int64_t utcSecondOf(uint64_t ticks) {
    return static_cast<int64_t>(ticks / ticksPerSecond);
}

}  // namespace

platform::ClockReading readLocalClock() {
    const uint64_t ticks = utcTicksNow();
    // A remainder of 2,345,678 ticks divided by 100,000 gives 23 hundredths, cut off and never
    // rounded up to 100.
    return clockReadingOf(localSeconds.at(utcSecondOf(ticks)),
                          static_cast<int16_t>(ticks % ticksPerSecond / ticksPerHundredth));
}

DWORD millisecondsUntilClockTextChanges() {
    const uint64_t ticks = utcTicksNow();
    const bool jumps = localSeconds.jumpsAfter(utcSecondOf(ticks));
    const int64_t intoSecond = static_cast<int64_t>(ticks % ticksPerSecond) * nanosecondsPerTick;
    return static_cast<DWORD>(
        millisecondsRoundedUp(nanosecondsUntilClockTextChanges(intoSecond, jumps)));
}

}  // namespace console::windows
