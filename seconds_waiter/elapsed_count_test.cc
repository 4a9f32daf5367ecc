#include "seconds_waiter/elapsed_count.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "console/console.h"

namespace {

// The start readings at both ends of each half second.
constexpr int16_t startHundredths[] = {0, 49, 50, 99};

using morvante::countHasRunOut;
using morvante::endToleranceMilliseconds;
using morvante::millisecondsUntilCountRunsOut;
using morvante::readingsBeforeTheCountRunsOut;

// The instant is that of the clock text's change at which the start text plus the count comes.
TEST(ElapsedCount, RunsOutAtTheChangeThatBringsTheStartTextPlusTheCount) {
    const struct {
        int16_t startHundredths;
        int32_t count;
        int64_t runsOutAfter;
    } cases[] = {
        {0, 1, 500},    // 12:00:00.00 reads 12:00:00; 12:00:01 comes at 12:00:00.50
        {49, 1, 10},    // 12:00:00.49 reads 12:00:00; 12:00:01 comes at 12:00:00.50
        {50, 1, 1000},  // 12:00:00.50 reads 12:00:01; 12:00:02 comes at 12:00:01.50
        {99, 1, 510},   // 12:00:00.99 reads 12:00:01; 12:00:02 comes at 12:00:01.50
        {25, 60, 59'250},
        {75, 3600, 3'599'750},
        {0, -5, -5500},
        {0, INT32_MIN, int64_t{INT32_MIN} * 1000 - 500},
        {50, INT32_MAX, int64_t{INT32_MAX} * 1000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(millisecondsUntilCountRunsOut(c.startHundredths, c.count), c.runsOutAfter)
            << c.startHundredths << " " << c.count;
    }
}

TEST(ElapsedCount, APassThatComesAtMostTheToleranceBeforeTheInstantEndsTheWait) {
    for (int16_t hundredths : startHundredths) {
        for (int32_t count : {1, 2, 300}) {
            const int64_t instant = millisecondsUntilCountRunsOut(hundredths, count);
            const int64_t earliest = instant - endToleranceMilliseconds;
            EXPECT_FALSE(countHasRunOut(earliest - 1, hundredths, count))
                << hundredths << " " << count;
            EXPECT_TRUE(countHasRunOut(earliest, hundredths, count)) << hundredths << " " << count;
            EXPECT_TRUE(countHasRunOut(instant + 1000, hundredths, count))
                << hundredths << " " << count;
        }
    }
}

// A pass woken at the change finds the clocks up to a hundredth and a tick apart; the pass of the
// change before, a second earlier, must not end the wait.
TEST(ElapsedCount, TheToleranceCoversAHundredthAndATickButNotAChange) {
    constexpr int64_t hundredth = 10;
    constexpr int64_t windowsTick = 16;
    for (int16_t hundredths : startHundredths) {
        const int64_t instant = millisecondsUntilCountRunsOut(hundredths, 10);
        EXPECT_TRUE(countHasRunOut(instant - hundredth - windowsTick, hundredths, 10));
        EXPECT_FALSE(countHasRunOut(instant - 1000, hundredths, 10));
    }
}

// The readings after a pass that cannot end the wait, for a rest that passes over them: up to the
// reading that may, and never more than an hour's (3599, with the reading after them).
TEST(ElapsedCount, TheReadingsBeforeTheCountRunsOutAreThoseAPassASecondApartWouldNotEndAt) {
    const struct {
        const char* what;
        int64_t elapsed;
        int16_t startHundredths;
        int32_t count;
        int32_t readings;
    } cases[] = {
        {"the first pass of 10: readings 1 to 9 (0.5 s to 8.5 s)", 0, 0, 10, 9},
        {"the first pass of 10, in the upper half of a second", 0, 70, 10, 9},
        {"two readings before the end", 7'500, 0, 10, 1},
        {"the next reading may end", 8'500, 0, 10, 0},
        {"the count has run out", 9'600, 0, 10, 0},
        {"a negative count", 0, 0, -5, 0},
        {"an hour and more: the most", 0, 0, 100'000, 3599},
        {"the most, with the reading after them the end", 96'399'450, 0, 100'000, 3599},
        {"fewer than the most", 96'500'000, 0, 100'000, 3499},
        {"a huge count", 0, 50, INT32_MAX, 3599},
    };
    for (const auto& c : cases) {
        const int32_t readings =
            readingsBeforeTheCountRunsOut(c.elapsed, c.startHundredths, c.count);
        EXPECT_EQ(readings, c.readings) << c.what;
        // None of them ends the wait, and the reading after them may unless the most was taken.
        for (const int64_t r : {int64_t{1}, int64_t{readings}}) {
            if (r >= 1 && r <= readings) {
                EXPECT_FALSE(countHasRunOut(c.elapsed + r * 1000, c.startHundredths, c.count))
                    << c.what;
            }
        }
        if (readings < console::longestStretch) {
            EXPECT_TRUE(countHasRunOut(c.elapsed + (int64_t{readings} + 1) * 1000,
                                       c.startHundredths, c.count))
                << c.what;
        }
    }
}

}  // namespace
