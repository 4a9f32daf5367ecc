#include "seconds_waiter/countdown.h"

#include <optional>

#include "console/clock_panel.h"
#include "console/console.h"
#include "console/time_units.h"
#include "seconds_waiter/day_clock.h"
#include "seconds_waiter/elapsed_count.h"
#include "seconds_waiter/screens.h"
#include "seconds_waiter/texts.h"
#include "text_time/maker_block.h"
#include "text_time/time_seconds.h"

namespace morvante {
namespace {

// Rows 1 to 14 and back to 1: with the column alternating, fourteen places in all.
int16_t nextPanelRow(int16_t lastRow) {
    return (lastRow < 1 || lastRow > 13) ? int16_t{1} : static_cast<int16_t>(lastRow + 1);
}

// The end test of each pass: on the elapsed clock where there is one, else on the pass's clock
// reading.
class CountEnd {
  public:
    CountEnd(const CountdownStart& start, int32_t count)
        : start_(start),
          count_(count),
          // Computed in 64 bits, so a huge count waits as long as it says.
          endSeconds_(int64_t{start.seconds} + count),
          dayClock_(start.seconds) {}

    bool reachedAt(const console::ClockTime& clock) {
        if (start_.elapsedMilliseconds) {
            if (const std::optional<int64_t> now = console::elapsedMilliseconds()) {
                elapsed_ = *now - *start_.elapsedMilliseconds;
                return countHasRunOut(*elapsed_, start_.hundredths, count_);
            }
        }
        elapsed_.reset();
        secondsSinceStartDay_ = dayClock_.since(text_time::TIME2SEC(clock.text));
        return secondsSinceStartDay_ >= endSeconds_;
    }

    // Whether the clock's next change, at most a second after the last end test, may end the
    // wait.
    console::NextReading nextReading() const { return readingMayEnd(1); }

    // The readings after the last end test that cannot end the wait, up to an hour's: on the
    // elapsed clock, for a rest that a setting of the time of day ends. Counted on the time of
    // day, every reading is read.
    console::Stretch stretchBefore(console::TimeOfDay after) const {
        if (!elapsed_) {
            return {after, 0};
        }
        return {after, readingsBeforeTheCountRunsOut(*elapsed_, start_.hundredths, count_)};
    }

    // Whether the reading after the stretch may end the wait.
    console::NextReading readingAfter(const console::Stretch& stretch) const {
        return readingMayEnd(int64_t{stretch.readings} + 1);
    }

  private:
    // Whether the clock's `readings`-th change after the last end test, at most as many seconds
    // after it, may end the wait.
    console::NextReading readingMayEnd(int64_t readings) const {
        const bool mayEnd =
            elapsed_ ? countHasRunOut(*elapsed_ + readings * console::millisecondsPerSecond,
                                      start_.hundredths, count_)
                     : secondsSinceStartDay_ + readings >= endSeconds_;
        return mayEnd ? console::NextReading::mayEndTheWait
                      : console::NextReading::cannotEndTheWait;
    }

    CountdownStart start_;
    int32_t count_;
    int64_t endSeconds_;
    DayClock dayClock_;
    std::optional<int64_t> elapsed_;    // at the last end test, on the elapsed clock
    int64_t secondsSinceStartDay_ = 0;  // at the last end test, on the time of day
};

// Where nothing is seen: the rest until the reading that may end the count, or for an hour.
void restBeforeTheEnd(const CountEnd& end, const console::TimeOfDay& now) {
    const console::Stretch stretch = end.stretchBefore(now);
    console::IDLEWAIT(console::KeyWake::ignoreKeys, end.readingAfter(stretch), stretch);
}

}  // namespace

void countDown(const CountdownStart& start, int32_t count) {
    const bool passOverReadings = console::restMayPassOverReadings();
    CountEnd end(start, count);
    console::ClockPanel panel(title, text_time::makerBlock, nextPanelRow);
    for (;;) {
        // One reading serves the end test and the panel.
        const console::ClockTime clock = console::readClockTime();
        if (end.reachedAt(clock)) {
            showEndScreen();
        }
        panel.update(clock.shows.minute, clock.text);
        console::endPass();
        if (passOverReadings) [[unlikely]] {
            restBeforeTheEnd(end, clock.shows);
        } else {
            console::IDLEWAIT(console::KeyWake::ignoreKeys, end.nextReading());
        }
    }
}

}  // namespace morvante
