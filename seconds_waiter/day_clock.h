// Seconds since midnight that keep counting across midnight, for a wait whose end lies beyond the
// day it started in.
//
// The clock gives seconds since midnight, which start again from 0 each day. Only a wait that
// ends past the day's last reading (24:00:00, 86400) can need a midnight, so only such a wait
// counts them: a reading more than twelve hours below the one before is a new day there, and a
// smaller fall (the clock set back, or the end of daylight saving) is the clock going back. A wait
// that ends within its day compares the readings as they are, so a clock set back, by however
// much, only lengthens it.
#pragma once

#include <cstdint>

namespace morvante {

class DayClock {
  public:
    DayClock(int32_t startSeconds, int64_t endSeconds);

    // The reading as seconds since the midnight of the start.
    int64_t since(int32_t secondsSinceMidnight);

  private:
    bool countsMidnights_;
    int32_t last_;
    int64_t midnightsPassed_ = 0;
};

}  // namespace morvante
