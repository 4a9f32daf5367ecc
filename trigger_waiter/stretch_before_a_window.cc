/*
 * Counts the readings of the current minute that a rest may skip. Each trigger of this hour and
 * minute offers the first reading its window still has, and the earliest offer wins over second
 * 60, the next minute.
 */
#include "trigger_waiter/stretch_before_a_window.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "text_time/time_word.h"

namespace zephra {
namespace {

constexpr int32_t nextMinute = 60;

}  // namespace

console::Stretch stretchBeforeAWindow(const TriggerList& triggers, console::TimeOfDay now) {
    if (now.hour >= 24) {
        return {now, 0};
    }
    int32_t firstToRead = nextMinute;
    for (int32_t i = 1; i <= triggers.count; ++i) {
        int16_t hour = 0;
        int16_t minute = 0;
        int16_t second = 0;
        text_time::TIMEUNPK(hour, minute, second, triggers.table[static_cast<std::size_t>(i)]);
        if (hour != now.hour || minute != now.minute) {
            continue;
        }
        // The window's first reading after now, if it has one left.
        const int32_t first = std::max<int32_t>(second, now.second + 1);
        // A window from second 30 ends with 39: at 38 it still offers 39, at 39 nothing.
        if (first < second + windowSeconds) {
            firstToRead = std::min(firstToRead, first);
        }
    }
    return {now, std::max<int32_t>(firstToRead - now.second - 1, 0)};
}

}  // namespace zephra
