/*
 * Checks the cached conversion of seconds to local time against a two-entry table in place of a
 * time zone. Each test fills the table, builds a fresh converter and sets the shared conversion
 * counter to zero, then compares the answers and, where caching matters, how many conversions they
 * cost. The last test needs neither table nor counter, as it checks a pure function.
 */
#include "console/local_seconds.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using console::LocalTime;

// A system clock whose seconds from `firstSecond` on have the local times of `localTimes`.
constexpr int64_t firstSecond = 1'000'000;
LocalTime localTimes[2] = {};
int conversions = 0;

void convertFromTheTable(const int64_t& second, LocalTime& into) {
    ++conversions;
    // Only `firstSecond` and the second after it have an entry; asking for another second would
    // index outside the array.
    into = localTimes[second - firstSecond];
}

LocalTime asItIs(const LocalTime& local) {
    return local;
}

using TableSeconds = console::LocalSeconds<int64_t, LocalTime, convertFromTheTable, asItIs>;

struct Jump {
    const char* what;
    LocalTime now;
    LocalTime next;
    // Midnight counts as a jump, because the second of the day falls from 86399 back to 0.
    bool jumps;
    int conversions;  // the next second converted only at a minute's last second
};

TEST(LocalSeconds, LocalTimeJumpsWhereTheNextSecondIsNotTheOneAfterItAndIsAskedOnlyAtAMinutesEnd) {
    const Jump cases[] = {
        {"within a minute", {12, 0, 30}, {12, 0, 31}, false, 1},
        {"a step within a minute is never asked for", {12, 0, 30}, {13, 0, 31}, false, 1},
        {"into the next minute", {12, 0, 59}, {12, 1, 0}, false, 2},
        {"midnight", {23, 59, 59}, {0, 0, 0}, true, 2},
        {"daylight saving begins", {1, 59, 59}, {3, 0, 0}, true, 2},
        {"daylight saving ends", {2, 59, 59}, {2, 0, 0}, true, 2},
        {"into a leap second", {23, 59, 59}, {23, 59, 60}, false, 2},
        {"out of a leap second into the next day", {23, 59, 60}, {0, 0, 0}, true, 2},
    };
    for (const Jump& c : cases) {
        localTimes[0] = c.now;
        localTimes[1] = c.next;
        // Every case asks for the same second, so a converter kept from the case before would
        // answer from its cache with the old local time.
        TableSeconds seconds;
        conversions = 0;
        EXPECT_EQ(seconds.jumpsAfter(firstSecond), c.jumps) << c.what;
        EXPECT_EQ(conversions, c.conversions) << c.what;
    }
}

TEST(LocalSeconds, ASecondIsConvertedOnceAndTheSecondAfterItAfreshAtEachAsking) {
    localTimes[0] = {12, 0, 59};
    localTimes[1] = {12, 1, 0};
    TableSeconds seconds;
    conversions = 0;
    EXPECT_EQ(seconds.at(firstSecond).second, 59);
    EXPECT_EQ(seconds.at(firstSecond).second, 59);
    EXPECT_EQ(conversions, 1);
    // The first second is still cached, so each call converts just the second after it: 1 + 2 = 3.
    seconds.jumpsAfter(firstSecond);
    seconds.jumpsAfter(firstSecond);
    EXPECT_EQ(conversions, 3);
    // The look ahead left the cache on `firstSecond`, so this second is converted once more.
    EXPECT_EQ(seconds.at(firstSecond + 1).minute, 1);
    EXPECT_EQ(conversions, 4);
}

TEST(LocalSeconds, AClockReadingIsTheLocalTimeWithALeapSecondReadAsTheSecondBefore) {
    struct Reading {
        LocalTime local;
        int16_t hundredths;
        console::platform::ClockReading reading;
    };
    const Reading cases[] = {
        {{12, 34, 56}, 78, {12, 34, 56, 78}},
        {{0, 0, 59}, 99, {0, 0, 59, 99}},
        {{23, 59, 60}, 5, {23, 59, 59, 5}},
    };
    for (const Reading& c : cases) {
        const console::platform::ClockReading reading =
            console::clockReadingOf(c.local, c.hundredths);
        EXPECT_EQ(reading.hour, c.reading.hour);
        EXPECT_EQ(reading.minute, c.reading.minute);
        EXPECT_EQ(reading.second, c.reading.second) << c.local.second;
        EXPECT_EQ(reading.hundredths, c.reading.hundredths);
    }
}

}  // namespace
