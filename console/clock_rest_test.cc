/*
 * Checks both rest calculations against tables of worked cases that hand in the moment, the jump
 * flag and the stretch, so no clock is read and the results are exact to the nanosecond.
 */
#include "console/clock_rest.h"

#include <gtest/gtest.h>

namespace {

using console::nanosecondsOverTheStretch;
using console::nanosecondsUntilClockTextChanges;

constexpr int64_t ms = 1'000'000;

// The cases lie close around the half second: one nanosecond before it the rest is 1, at it a
// whole second, or half a second before a jump. In the first half of a second the jump flag
// changes nothing.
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

// A rest over a stretch lasts a second longer for each reading passed over, as long as the clock
// text the rest finds is the one the stretch was counted from and local time runs on.
TEST(ClockRest, ARestOverAStretchPassesOverItsReadingsOnlyFromItsOwnReadingAndNotOverAJump) {
    constexpr int64_t second = 1000 * ms;
    // Shown by 12:00:05.10 and also by 12:00:04.50, which rounds up to it, but not by 12:00:05.50,
    // which already shows 12:00:06.
    const console::TimeOfDay after{12, 0, 5};
    struct Case {
        const char* what;
        int32_t readings;
        console::platform::ClockReading rest;
        bool jumps;
        // Nanoseconds on top of the rest to the next change, which this function leaves out.
        int64_t over;
    };
    // In the last case 100 000 readings are cut to longestStretch, so the result is 3599 seconds.
    const Case cases[] = {
        {"the rest finds the stretch's reading", 24, {12, 0, 5, 10}, false, 24 * second},
        {"rounded up to it", 24, {12, 0, 4, 50}, false, 24 * second},
        {"the clock text changed since", 24, {12, 0, 5, 50}, false, 0},
        {"another minute", 24, {12, 1, 5, 10}, false, 0},
        {"local time jumps at the next second", 24, {12, 0, 5, 10}, true, 0},
        {"an empty stretch", 0, {12, 0, 5, 10}, false, 0},
        {"beyond the longest stretch",
         100'000,
         {12, 0, 5, 10},
         false,
         console::longestStretch * second},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nanosecondsOverTheStretch({after, c.readings}, c.rest, c.jumps), c.over)
            << c.what;
    }
}

}  // namespace
