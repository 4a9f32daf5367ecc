// The local time of the system clock's whole seconds, for a backend whose system clock counts
// seconds apart from local time (POSIX, Windows): the clock reading of a second and whether local
// time jumps after it (clock_rest.h), with each second converted to local time once however many
// times a pass asks. The conversion is the backend's, with the time zone's rule for the second.
#pragma once

#include <cstdint>

#include "console/clock_rest.h"
#include "console/platform.h"
#include "console/time_units.h"

namespace console {

// A local time of day; a second of 60 is a leap second.
struct LocalTime {
    int16_t hour;
    int16_t minute;
    int16_t second;
};

constexpr int32_t secondOfDay(const LocalTime& local) {
    return secondOfDay(local.hour, local.minute, local.second);
}

// The clock reading of `local`, `hundredths` past its second. A leap second reads as the second
// before it: the clock text has no 60th second, and the reading after it is the next minute's
// first.
constexpr platform::ClockReading clockReadingOf(const LocalTime& local, int16_t hundredths) {
    const int16_t lastSecond = secondsPerMinute - 1;
    return {local.hour, local.minute, local.second > lastSecond ? lastSecond : local.second,
            hundredths};
}

// `convert` gives the local time of a whole second of the system clock, counted as the backend
// counts them.
template <LocalTime (*convert)(int64_t second)>
class LocalSeconds {
  public:
    // The local time of `second`: converted when it is another second than the one asked last.
    const LocalTime& at(int64_t second) {
        if (second != second_) {
            second_ = second;
            local_ = convert(second);
        }
        return local_;
    }

    // Whether local time does not run on from `second` to the second after it. The second after
    // it is converted only at the last second of a minute, where alone local time can jump, and
    // afresh each time: a backend may have read its time zone again since.
    bool jumpsAfter(int64_t second) {
        const LocalTime& now = at(second);
        if (!nextSecondBeginsAMinute(now.second)) {
            return false;
        }
        const int32_t before = secondOfDay(now);
        return localTimeJumps(before, secondOfDay(convert(second + 1)));
    }

  private:
    int64_t second_ = INT64_MIN;  // none converted yet
    LocalTime local_{};
};

}  // namespace console
