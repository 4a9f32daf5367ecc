// The rest on a timer descriptor, with the time of day it reads after arming its timer set back
// at will: a clock set back between the pass's reading and the arming would keep the timer from
// firing for as long as the clock went back.
#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>

#include "console/posix/clock.h"
#include "console/posix/rest.h"
#include "console/time_units.h"

namespace {

time_t setBackSeconds = 0;

timespec realTimeOfDay() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

constexpr int64_t shortRest = 20 * console::nanosecondsPerMillisecond;

TEST(TimerRest, AClockSetBackBeforeTheTimerWasArmedEndsTheRest) {
    setBackSeconds = 3600;
    EXPECT_TRUE(console::posix::restFor(realTimeOfDay(), shortRest, -1, nullptr, false));
}

TEST(TimerRest, AClockLeftAloneRestsUntilTheTimerFires) {
    setBackSeconds = 0;
    EXPECT_FALSE(console::posix::restFor(realTimeOfDay(), shortRest, -1, nullptr, false));
}

}  // namespace

// The rest's reading of the time of day.
timespec console::posix::timeOfDay() {
    timespec now = realTimeOfDay();
    now.tv_sec -= setBackSeconds;
    return now;
}
