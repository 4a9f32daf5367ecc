// The local time of the system clock's whole seconds, for a backend whose system clock counts
// seconds apart from local time (POSIX, Windows): the clock reading of a second and whether local
// time jumps after it (clock_rest.h), with each second converted to local time once however many
// times a pass asks. The conversion is the backend's, with the time zone's rule for the second.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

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

// `Second` counts the system clock's whole seconds as the backend does (POSIX's time_t), and
// `Local` is the backend's own form of a local time (POSIX's tm, Windows' SYSTEMTIME): both kept as
// the system takes and gives them, so that a reading costs no copy. `convert` fills `into` with
// the local time of `second`, and `timeOf` reads its time of day.
template <typename Second, typename Local, void (*convert)(const Second& second, Local& into),
          LocalTime (*timeOf)(const Local& local)>
class LocalSeconds {
    static_assert(std::is_signed_v<Second>, "the lowest second stands for none converted");

  public:
    // The local time of `second`: converted when it is another second than the one asked last.
    // Every clock reading asks it, so it is always inlined: the cache costs a reading no call.
    [[gnu::always_inline]] LocalTime at(Second second) {
        if (second != second_) {
            second_ = second;
            convert(second_, local_);
        }
        return timeOf(local_);
    }

    // Whether local time does not run on from `second` to the second after it. The second after
    // it is converted only at the last second of a minute, where alone local time can jump, and
    // afresh each time: a backend may have read its time zone again since.
    bool jumpsAfter(Second second) {
        const LocalTime now = at(second);
        return nextSecondBeginsAMinute(now.second) && jumpsInto(second + 1, secondOfDay(now));
    }

  private:
    // Out of line, so that the seconds that are no minute's last pay nothing for it.
    [[gnu::noinline]] static bool jumpsInto(Second nextSecond, int32_t secondOfDayBefore) {
        Local next{};
        convert(nextSecond, next);
        return localTimeJumps(secondOfDayBefore, secondOfDay(timeOf(next)));
    }

    Second second_ = std::numeric_limits<Second>::min();  // none converted yet
    Local local_{};
};

}  // namespace console
