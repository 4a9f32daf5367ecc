#include "seconds_waiter/countdown.h"

#include <string>

#include "console/clock_panel.h"
#include "console/console.h"
#include "seconds_waiter/day_clock.h"
#include "seconds_waiter/screens.h"
#include "seconds_waiter/texts.h"
#include "text_time/clock_fields.h"
#include "text_time/maker_block.h"
#include "text_time/time_seconds.h"

namespace morvante {
namespace {

// Rows 1 to 14 and back to 1: with the column alternating, fourteen places in all.
int16_t nextPanelRow(int16_t lastRow) {
    return (lastRow < 1 || lastRow > 13) ? int16_t{1} : static_cast<int16_t>(lastRow + 1);
}

}  // namespace

void countDown(int32_t startSeconds, int32_t count) {
    // Computed in 64 bits, so a huge count waits as long as it says.
    const int64_t end = int64_t{startSeconds} + count;
    DayClock clock(startSeconds, end);
    console::ClockPanel panel(title, text_time::makerBlock, nextPanelRow);
    for (;;) {
        if (clock.since(text_time::TIME2SEC(console::CLOCKTXT())) >= end) {
            showEndScreen();
        }
        const std::string panelTime = console::CLOCKTXT();
        // The end test compares seconds since midnight (TIME2SEC reads by position); the panel
        // needs only the minute, read by field.
        panel.update(text_time::clockFields(panelTime).minute, panelTime);
        console::IDLEWAIT(console::KeyWake::ignoreKeys, console::NextReading::cannotEndTheWait);
    }
}

}  // namespace morvante
