#include "console/windows/clock.h"

#include <cstdint>

#include "console/clock_rest.h"
#include "console/time_units.h"

namespace console::windows {
namespace {

constexpr uint64_t ticksPerSecond = 10'000'000;  // a FILETIME counts 100 ns ticks
constexpr int64_t nanosecondsPerTick = 100;

uint64_t utcTicksNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
}

// The local time at a UTC moment, with the time zone's rule for that moment.
SYSTEMTIME localTimeAt(uint64_t utcTicks) {
    const FILETIME utc{static_cast<DWORD>(utcTicks), static_cast<DWORD>(utcTicks >> 32)};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&utc, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        GetLocalTime(&local);
    }
    return local;
}

int32_t secondOfDay(const SYSTEMTIME& local) {
    return local.wHour * 3600 + local.wMinute * 60 + local.wSecond;
}

// The last conversion to local time, which the rest of the same pass can use again.
struct LocalSecond {
    uint64_t utcSecond = UINT64_MAX;
    SYSTEMTIME local{};
};

LocalSecond lastLocal;

const SYSTEMTIME& localTimeOfSecond(uint64_t utcSecond) {
    if (utcSecond != lastLocal.utcSecond) {
        lastLocal.utcSecond = utcSecond;
        lastLocal.local = localTimeAt(utcSecond * ticksPerSecond);
    }
    return lastLocal.local;
}

}  // namespace

platform::ClockReading readLocalClock() {
    const uint64_t ticks = utcTicksNow();
    const SYSTEMTIME& now = localTimeOfSecond(ticks / ticksPerSecond);
    const auto hundredths = static_cast<int16_t>(ticks % ticksPerSecond / (ticksPerSecond / 100));
    return {static_cast<int16_t>(now.wHour), static_cast<int16_t>(now.wMinute),
            static_cast<int16_t>(now.wSecond > 59 ? 59 : now.wSecond), hundredths};
}

// Where the local time of day does not run on from the second before (midnight, a
// daylight-saving step), the clock text changes at the whole second. Local time is asked for
// the next second only at the last second of a minute, where alone it can jump.
DWORD millisecondsUntilClockTextChanges() {
    const uint64_t ticks = utcTicksNow();
    const uint64_t second = ticks / ticksPerSecond;
    const SYSTEMTIME& now = localTimeOfSecond(second);
    const bool jumps =
        nextSecondBeginsAMinute(now.wSecond) &&
        localTimeJumps(secondOfDay(now), secondOfDay(localTimeAt((second + 1) * ticksPerSecond)));
    const int64_t intoSecond = static_cast<int64_t>(ticks % ticksPerSecond) * nanosecondsPerTick;
    const int64_t rest = nanosecondsUntilClockTextChanges(intoSecond, jumps);
    return static_cast<DWORD>((rest + nanosecondsPerMillisecond - 1) / nanosecondsPerMillisecond);
}

}  // namespace console::windows
