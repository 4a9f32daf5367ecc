#include "seconds_waiter/countdown.h"

#include <string>
#include <vector>

#include "console/clock_panel.h"
#include "console/console.h"
#include "console/number_text.h"
#include "seconds_waiter/day_clock.h"
#include "seconds_waiter/screens.h"
#include "seconds_waiter/texts.h"
#include "text_time/field_split.h"
#include "text_time/time_seconds.h"

namespace morvante {
namespace {

// Rows 1 to 14 and back to 1: with the column alternating, fourteen places in all.
int16_t nextPanelRow(int16_t lastRow) {
    return (lastRow < 1 || lastRow > 13) ? int16_t{1} : static_cast<int16_t>(lastRow + 1);
}

int16_t minuteOf(const std::string& clockText) {
    std::vector<std::string> fields;
    int16_t count = 0;
    text_time::PARSDLIM(clockText, ":", fields, count, 3);
    return console::ROUND16(console::TXT2NUM(fields[2])).value_or(0);
}

}  // namespace

void countDown(int32_t startSeconds, int32_t count) {
    // Computed in 64 bits, so a huge count waits as long as it says.
    const int64_t end = int64_t{startSeconds} + count;
    DayClock clock(startSeconds, end);
    console::ClockPanel panel(title, nextPanelRow);
    for (;;) {
        if (clock.since(text_time::TIME2SEC(console::CLOCKTXT())) >= end) {
            showEndScreen();
        }
        const std::string panelTime = console::CLOCKTXT();
        panel.update(minuteOf(panelTime), panelTime);
        console::IDLEWAIT(console::KeyWake::ignoreKeys);
    }
}

}  // namespace morvante
