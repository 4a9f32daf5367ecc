#include "console/clock_rest.h"

#include <gtest/gtest.h>

namespace {

using console::nanosecondsUntilClockTextChanges;

constexpr int64_t ms = 1'000'000;

TEST(ClockRest, RestsUntilTheNextHalfSecondOrTheWholeSecondWhereLocalTimeJumps) {
    struct Case {
        int64_t intoSecond;
        bool jumps;
        int64_t rest;
    };
    const Case cases[] = {
        {0, false, 500 * ms},
        {0, true, 500 * ms},
        {499 * ms, false, 1 * ms},
        {500 * ms - 1, true, 1},
        {500 * ms, false, 1000 * ms},
        {500 * ms, true, 500 * ms},
        {999'999'999, false, 500 * ms + 1},
        {999'999'999, true, 1},
        {750 * ms, false, 750 * ms},
        {750 * ms, true, 250 * ms},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nanosecondsUntilClockTextChanges(c.intoSecond, c.jumps), c.rest)
            << c.intoSecond << (c.jumps ? " before a jump" : "");
    }
}

}  // namespace
