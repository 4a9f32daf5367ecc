// The local clock at a minute's end, where the rest asks whether local time jumps and reads the
// system's zone again. The zone is changed as the C library sees a change: TZ set anew, which it
// takes only when the zone is read again. The test's own tzset counts the readings the clock asks
// for (the C library's conversions read the zone without it) and passes each on.
#include "console/posix/clock.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

namespace {

int zoneReadings = 0;

// 17:46:59 UTC on 2030-03-17: the last second of a minute, far from midnight in every zone below.
constexpr time_t aMinutesLastSecond = 1'900'000'019;

void useZone(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
}

struct ZoneChange {
    const char* before;
    const char* after;
    bool jumps;
};

class AtAMinutesEnd : public testing::TestWithParam<ZoneChange> {};

// The next second is converted in the zone as it is now, so that the rest ends where the new
// zone's first reading begins.
TEST_P(AtAMinutesEnd, TheNextSecondIsConvertedInTheZoneReadAgain) {
    static time_t minute = aMinutesLastSecond;
    minute += 60;  // a second of its own for each case, not one the clock converted before
    useZone(GetParam().before);
    ::setenv("TZ", GetParam().after, 1);
    EXPECT_EQ(console::posix::localTimeJumpsAfter(minute), GetParam().jumps);
}

INSTANTIATE_TEST_SUITE_P(LocalClock, AtAMinutesEnd,
                         testing::Values(ZoneChange{"UTC0", "UTC0", false},
                                         ZoneChange{"UTC0", "EAST-1", true},
                                         ZoneChange{"EAST-1", "UTC0", true}));

TEST(LocalClock, TheZoneIsReadAgainOnceInAMinutesLastSecondAndAtNoOtherSecond) {
    useZone("UTC0");
    const time_t lastSecond = aMinutesLastSecond + 3600;
    const int before = zoneReadings;
    for (int rest = 0; rest < 3; ++rest) {  // three rests in the same last second
        console::posix::localTimeJumpsAfter(lastSecond);
    }
    EXPECT_EQ(zoneReadings - before, 1);
    console::posix::localTimeJumpsAfter(lastSecond + 1);
    console::posix::localTimeJumpsAfter(lastSecond + 30);
    EXPECT_EQ(zoneReadings - before, 1);
    console::posix::localTimeJumpsAfter(lastSecond + 60);
    EXPECT_EQ(zoneReadings - before, 2);
}

}  // namespace

// Every reading of the zone the clock asks for, counted on its way to the C library.
extern "C" void tzset() noexcept {
    ++zoneReadings;
    static const auto readTheZone = reinterpret_cast<void (*)()>(::dlsym(RTLD_NEXT, "tzset"));
    readTheZone();
}
