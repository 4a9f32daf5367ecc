/*
 * Unpacks a stored trigger word into a half-open range of seconds within one minute and tests
 * times against that range; the reachability check walks the same range, so matching and
 * reachability rest on one definition.
 */
#include "trigger_waiter/trigger_window.h"

#include <cstddef>

#include "text_time/time_word.h"

namespace zephra {

TriggerWindow windowOf(uint16_t packedTrigger) {
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
    text_time::TIMEUNPK(hour, minute, second, packedTrigger);
    // The end is not cut at 60: stored second 58 gives 58 up to 68, of which a clock shows just 58
    // and 59.
    return {hour, minute, second, static_cast<int16_t>(second + windowSeconds)};
}

bool holds(const TriggerWindow& window, console::TimeOfDay time) {
    return window.hour == time.hour && window.minute == time.minute &&
           window.firstSecond <= time.second && time.second < window.endSecond;
}

bool holdsAClockReading(const TriggerWindow& window) {
    for (int16_t second = window.firstSecond; second < window.endSecond; ++second) {
        if (console::isClockReading({window.hour, window.minute, second})) {
            return true;
        }
    }
    return false;
}

bool someTriggerCanFire(const TriggerList& triggers) {
    // A 32-bit counter: a 16-bit one would wrap instead of passing a count of 32767.
    for (int32_t i = 1; i <= triggers.count; ++i) {
        if (holdsAClockReading(windowOf(triggers.table[static_cast<std::size_t>(i)]))) {
            return true;
        }
    }
    return false;
}

}  // namespace zephra
