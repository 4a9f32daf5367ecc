#include "seconds_waiter/countdown.h"

#include <string>

#include "console/clock_panel.h"
#include "console/console.h"
#include "seconds_waiter/day_clock.h"
#include "seconds_waiter/elapsed_count.h"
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

// The end test of each pass: on the elapsed clock where there is one, else on a clock reading of
// its own.
class CountEnd {
  public:
    CountEnd(const CountdownStart& start, int32_t count)
        : start_(start),
          count_(count),
          // Computed in 64 bits, so a huge count waits as long as it says.
          endSeconds_(int64_t{start.seconds} + count),
          dayClock_(start.seconds, endSeconds_) {}

    bool reached() {
        if (start_.elapsedMilliseconds) {
            if (const std::optional<int64_t> now = console::elapsedMilliseconds()) {
                return countHasRunOut(*now - *start_.elapsedMilliseconds, start_.hundredths,
                                      count_);
            }
        }
        return dayClock_.since(text_time::TIME2SEC(console::CLOCKTXT())) >= endSeconds_;
    }

  private:
    CountdownStart start_;
    int32_t count_;
    int64_t endSeconds_;
    DayClock dayClock_;
};

}  // namespace

void countDown(const CountdownStart& start, int32_t count) {
    CountEnd end(start, count);
    console::ClockPanel panel(title, text_time::makerBlock, nextPanelRow);
    for (;;) {
        if (end.reached()) {
            showEndScreen();
        }
        const std::string panelTime = console::CLOCKTXT();
        // The panel needs only the minute, read by field (the end test on the time of day reads
        // seconds since midnight by position).
        panel.update(text_time::clockFields(panelTime).minute, panelTime);
        console::IDLEWAIT(console::KeyWake::ignoreKeys);
    }
}

}  // namespace morvante
