/*
 * Reads the system clocks and turns seconds into local time, keeping the last conversion so that
 * repeated questions about one second convert once. The jump test uses that conversion for the
 * current second and makes its own for the next.
 */
#include "console/posix/clock.h"

#include "console/clock_rest.h"
#include "console/posix/time_zone.h"
#include "console/time_units.h"

namespace console::posix {
namespace {

// The last conversion to local time, which the rest of the same pass can use again.
struct LocalSecond {
    time_t at = -1;
    tm local{};
};

LocalSecond last;

const tm& localTimeAt(time_t at) {
    if (at != last.at) {
        last.at = at;
        ::localtime_r(&at, &last.local);
    }
    return last.local;
}

int32_t secondOfDay(const tm& local) {
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace

timespec timeOfDay() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

platform::ClockReading readLocalClock() {
    return localReadingAt(timeOfDay());
}

// A leap second, 60, reads as 59; 987654321 nanoseconds give 98 hundredths.
platform::ClockReading localReadingAt(const timespec& at) {
    const tm& local = localTimeAt(at.tv_sec);
    return {static_cast<int16_t>(local.tm_hour), static_cast<int16_t>(local.tm_min),
            static_cast<int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
            static_cast<int16_t>(at.tv_nsec / 10'000'000)};
}

bool localTimeJumpsAfter(time_t wholeSecond) {
    const tm& now = localTimeAt(wholeSecond);
    if (!nextSecondBeginsAMinute(now.tm_sec)) {
        return false;
    }
    // Computed before the zone is read again, so that a changed zone can show as a jump too.
    const int32_t before = secondOfDay(now);
    readTheZoneAgainAtAMinutesEnd(wholeSecond, now.tm_sec);
    const time_t nextSecond = wholeSecond + 1;
    // Converted apart from localTimeAt, which would overwrite the second that `now` refers to.
    tm next{};
    ::localtime_r(&nextSecond, &next);
    return localTimeJumps(before, secondOfDay(next));
}

int64_t monotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying, so that a 32-bit time_t does not overflow.
    return int64_t{now.tv_sec} * nanosecondsPerSecond + now.tv_nsec;
}

}  // namespace console::posix
