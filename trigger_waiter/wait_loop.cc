#include "trigger_waiter/wait_loop.h"

#include <string>

#include "console/clock_panel.h"
#include "console/console.h"
#include "text_time/maker_block.h"
#include "trigger_waiter/screens.h"
#include "trigger_waiter/stretch_before_a_window.h"
#include "trigger_waiter/texts.h"
#include "trigger_waiter/trigger_window.h"

namespace zephra {
namespace {

constexpr char escapeKey = 27;

// Rows 1, 6, 11, 1, ...: with the column alternating, six places in all.
int16_t nextPanelRow(int16_t lastRow) {
    return (lastRow < 1 || lastRow > 9) ? int16_t{1} : static_cast<int16_t>(lastRow + 5);
}

// Whether the clock text after this one, if local time runs on, is in a trigger's window.
console::NextReading nextReadingMayFire(const TriggerList& triggers, console::TimeOfDay now) {
    const console::TimeOfDay next = console::secondAfter(now);
    return firstMatchingTrigger(triggers, next.hour, next.minute, next.second) != 0
               ? console::NextReading::mayEndTheWait
               : console::NextReading::cannotEndTheWait;
}

}  // namespace

int16_t firstMatchingTrigger(const TriggerList& triggers, int16_t hour, int16_t minute,
                             int16_t second) {
    // A 32-bit counter: a 16-bit one would wrap instead of passing a count of 32767.
    for (int32_t i = 1; i <= triggers.count; ++i) {
        if (holds(windowOf(triggers.table[static_cast<std::size_t>(i)]), {hour, minute, second})) {
            return static_cast<int16_t>(i);
        }
    }
    return 0;
}

namespace {

// Where nothing is seen: the rest until the first reading of the minute's next window, or the
// minute's end, or a key.
void restBeforeAWindow(const TriggerList& triggers, const console::TimeOfDay& now) {
    const console::Stretch stretch = stretchBeforeAWindow(triggers, now);
    // The stretch stays within the minute: its last reading is there, or it is empty.
    const console::TimeOfDay lastPassedOver{now.hour, now.minute,
                                            static_cast<int16_t>(now.second + stretch.readings)};
    const console::NextReading next = nextReadingMayFire(triggers, lastPassedOver);
    console::IDLEWAIT(console::KeyWake::onKey, next, stretch);
}

}  // namespace

void waitForTrigger(const TriggerList& triggers) {
    const bool passOverReadings = console::restMayPassOverReadings();
    console::ClockPanel panel(title, text_time::makerBlock, nextPanelRow);
    std::string key;
    int16_t fired = 0;
    for (;;) {
        // Escape and a match found in the same pass: the match's ending is taken.
        if (fired != 0) {
            showFiredMessage(fired);
        }
        if (key.size() == 1 && key[0] == escapeKey) {
            showHelpScreen();
        }
        key = console::KEYPOLL();
        const console::ClockTime clock = console::readClockTime();
        const console::TimeOfDay now = clock.shows;
        panel.update(now.minute, clock.text);
        fired = firstMatchingTrigger(triggers, now.hour, now.minute, now.second);
        console::endPass();
        // Nothing to act on: rest until the clock text can change or a key comes.
        if (key.empty() && fired == 0) {
            if (passOverReadings) [[unlikely]] {
                restBeforeAWindow(triggers, clock.shows);
            } else {
                console::IDLEWAIT(console::KeyWake::onKey, nextReadingMayFire(triggers, now));
            }
        }
    }
}

}  // namespace zephra
