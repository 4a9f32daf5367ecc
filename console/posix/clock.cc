/*
 * Reads the system's real-time and monotonic clocks and turns real time into a local time of day.
 * The whole seconds go through the one localSeconds object, which the wall-clock readings and the
 * jump check share, while the nanoseconds are cut down to hundredths apart from it.
 */
#include "console/posix/clock.h"

#include "console/local_seconds.h"
#include "console/posix/time_zone.h"
#include "console/time_units.h"

namespace console::posix {
namespace {

void convertToLocalTime(const time_t& second, tm& into) {
    ::localtime_r(&second, &into);
}

LocalTime timeOf(const tm& local) {
    return {static_cast<int16_t>(local.tm_hour), static_cast<int16_t>(local.tm_min),
            static_cast<int16_t>(local.tm_sec)};
}

LocalSeconds<time_t, tm, convertToLocalTime, timeOf> localSeconds;

}  // namespace

timespec timeOfDay() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

platform::ClockReading readLocalClock() {
    return localReadingAt(timeOfDay());
}

platform::ClockReading localReadingAt(const timespec& at) {
    return clockReadingOf(localSeconds.at(at.tv_sec),
                          static_cast<int16_t>(at.tv_nsec / nanosecondsPerHundredth));
}

bool localTimeJumpsAfter(time_t wholeSecond) {
    // The zone read again before the next second's conversion, which only a minute's end asks.
    const int16_t secondOfMinute = localSeconds.at(wholeSecond).second;
    if (!nextSecondBeginsAMinute(secondOfMinute)) {
        return false;
    }
    // This has to come before jumpsAfter, which would otherwise convert the next second by the old
    // zone and miss a change from, say, UTC0 to EAST-1.
    readTheZoneAgainAtAMinutesEnd(wholeSecond, secondOfMinute);
    return localSeconds.jumpsAfter(wholeSecond);
}

int64_t monotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * nanosecondsPerSecond + now.tv_nsec;
}

}  // namespace console::posix
