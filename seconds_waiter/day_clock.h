// Seconds since midnight that keep counting across midnight.
//
// The clock gives seconds since midnight, which start again from 0 each day. A reading more than
// twelve hours below the one before is a new day; a smaller fall (the clock set back, or the end
// of daylight saving) is only the clock going back.
#pragma once

#include <cstdint>

namespace morvante {

class DayClock {
  public:
    explicit DayClock(int32_t startSeconds) : last_(startSeconds) {}

    // The reading as seconds since the midnight of the start.
    int64_t since(int32_t secondsSinceMidnight);

  private:
    int32_t last_;
    int64_t midnightsPassed_ = 0;
};

}  // namespace morvante
