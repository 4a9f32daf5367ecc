// Seconds since midnight that keep counting across midnight, for a count on the time of day.
//
// The clock gives seconds since midnight, which start again from 0 each day. A reading more than
// twelve hours below the one before is a new day: midnight passed, or the clock was set forward
// over it. A smaller fall (the clock set back, or the end of daylight saving) is the clock going
// back, which lengthens the wait by as much. The two cannot be told apart by the readings alone:
// of the two moves of the clock that give the same reading, the shorter is taken.
#pragma once

#include <cstdint>

namespace morvante {

class DayClock {
  public:
    explicit DayClock(int32_t startSeconds);

    // The reading as seconds since the midnight of the start.
    int64_t since(int32_t secondsSinceMidnight);

  private:
    int32_t last_;
    int64_t midnightsPassed_ = 0;
};

}  // namespace morvante
