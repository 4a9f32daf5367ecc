/*
 * Checks the length of a stretch from a command line and a time of day. The triggers come from the
 * real list builder, so rounding to even seconds and the ten-second window take part in each
 * result. The expected number counts the readings strictly between now and the next one that has
 * to be read.
 */
#include "trigger_waiter/stretch_before_a_window.h"

#include <gtest/gtest.h>

#include <string>

#include "trigger_waiter/trigger_list.h"

namespace {

TEST(StretchBeforeAWindow, PassesOverTheReadingsUpToTheMinutesNextWindowOrItsEnd) {
    struct Case {
        const char* what;
        std::string triggers;
        console::TimeOfDay now;
        int32_t readings;
    };
    // At 12:00:40 with trigger 12:00:59, stored as 58, readings 41 to 57 are passed over: 58 - 40
    // - 1 = 17. Trigger 12:00:61 is stored as 60, which the minute does not reach, so from second
    // 50 the stretch is 51 to 59, nine readings.
    const Case cases[] = {
        {"before a window", "12:00:30", {12, 0, 5}, 24},
        {"at a window's odd second, stored even", "12:00:31", {12, 0, 5}, 24},
        {"the next reading opens a window", "12:00:30", {12, 0, 29}, 0},
        {"inside a window", "12:00:30", {12, 0, 33}, 0},
        {"after the minute's window, to the minute's end", "12:00:30", {12, 0, 45}, 14},
        {"a window of the next minute is not foreseen", "12:01:04", {12, 0, 5}, 54},
        {"no window in the list", "X", {12, 0, 0}, 59},
        {"at second 59", "12:01:00", {12, 0, 59}, 0},
        {"a window of two readings at second 58", "12:00:59", {12, 0, 40}, 17},
        {"a stored second beyond 59 is never read", "12:00:61", {12, 0, 50}, 9},
        {"before midnight, to 24:00:00", "00:00:00", {23, 59, 30}, 29},
        {"24:00:00 in the minute before midnight", "24:00:00", {23, 59, 30}, 29},
        {"at 24:00:00, which 00:00:00 follows", "00:00:00", {24, 0, 0}, 0},
        {"before a daylight-saving step, to the minute's end", "03:00:04", {1, 59, 30}, 29},
        {"several triggers: the minute's first window",
         "12:00:20 13:00:05 12:00:10 12:59:05",
         {12, 0, 3},
         6},
        {"several triggers: one window open, the next one later",
         "12:00:00 12:00:30",
         {12, 0, 15},
         14},
    };
    for (const Case& c : cases) {
        const console::Stretch stretch =
            zephra::stretchBeforeAWindow(zephra::buildTriggerList(c.triggers), c.now);
        EXPECT_EQ(stretch.readings, c.readings) << c.what;
        // The stretch starts from `now` even when it is empty.
        EXPECT_EQ(stretch.after, c.now) << c.what;
    }
}

}  // namespace
