#include "trigger_waiter/stretch_before_a_window.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "console/time_units.h"
#include "trigger_waiter/trigger_window.h"

namespace zephra {

console::Stretch stretchBeforeAWindow(const TriggerList& triggers, console::TimeOfDay now) {
    if (now.hour >= console::hoursPerDay) {
        return {now, 0};
    }
    int32_t firstToRead = console::secondsPerMinute;  // the next minute's first reading
    for (int32_t i = 1; i <= triggers.count; ++i) {
        const TriggerWindow window = windowOf(triggers.table[static_cast<std::size_t>(i)]);
        // The window's first reading after now within the minute, if it has one left.
        const int16_t first = std::max(window.firstSecond, static_cast<int16_t>(now.second + 1));
        if (holds(window, {now.hour, now.minute, first})) {
            firstToRead = std::min<int32_t>(firstToRead, first);
        }
    }
    return {now, std::max<int32_t>(firstToRead - now.second - 1, 0)};
}

}  // namespace zephra
