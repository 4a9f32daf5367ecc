#include "seconds_waiter/countdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/sim/events.h"
#include "seconds_waiter/elapsed_count.h"
#include "seconds_waiter/morvante_sim.h"

namespace {

using console::sim::at;
using console::sim::fullDrawPlaces;
using console::sim::Record;
using console::sim::Script;
using console::sim::shownClockTexts;
using console::sim::startingAt;

bool endScreenShown(const Record& record) {
    return record.exitCode == 0 && record.screen.row(2) == "MORVANTE Ver 1.0" &&
           record.screen.cursorRow() == 12;
}

// The script on a platform without an elapsed clock, where the count runs on the time of day.
Script onTheTimeOfDay(Script script) {
    script.hasElapsedClock = false;
    return script;
}

// Both ways of counting end at the same clock change while nobody sets the clock: the change at
// which the start reading plus the count would be read.
TEST(Countdown, ACountOfNEndsBetweenNMinusOneAndNSecondsAfterTheStartReading) {
    for (int64_t fraction : {0, 1, 9, 499, 500, 509, 999}) {
        for (int64_t count : {1, 3, 60}) {
            const Script script = startingAt(at(12, 0, 0, fraction), std::to_string(count));
            const Record elapsed = morvante::simulate(script);
            const Record timeOfDay = morvante::simulate(onTheTimeOfDay(script));
            for (const Record* record : {&elapsed, &timeOfDay}) {
                EXPECT_TRUE(endScreenShown(*record));
                EXPECT_GE(record->elapsed, (count - 1) * 1000) << fraction << " " << count;
                EXPECT_LE(record->elapsed, count * 1000 + 2) << fraction << " " << count;
            }
            EXPECT_EQ(elapsed.elapsed, timeOfDay.elapsed) << fraction << " " << count;
            EXPECT_EQ(shownClockTexts(elapsed), shownClockTexts(timeOfDay));
        }
    }
}

TEST(Countdown, ANegativeCountEndsOnTheFirstPassWithoutAPanel) {
    const Script script = startingAt(at(12, 0, 0), "-5");
    for (const Script& each : {script, onTheTimeOfDay(script)}) {
        const Record record = morvante::simulate(each);
        EXPECT_TRUE(endScreenShown(record));
        EXPECT_EQ(fullDrawPlaces(record), (std::vector<std::string>{"2,1,hidden"}));
        EXPECT_EQ(record.clockReadings.size(), 2u);  // the start, and the first pass's end test
    }
}

// Each pass reads the time of day once, for its end test and its panel; only the pass before the
// clock change that ends the count rests to the instant.
TEST(Countdown, EachPassReadsTheClockOnceForItsEndTestAndItsPanel) {
    const Script script = startingAt(at(12, 0, 0, 400), "2");
    for (const Script& each : {script, onTheTimeOfDay(script)}) {
        const Record record = morvante::simulate(each);
        // The start; the passes at 12:00:00.4 and 12:00:00.5; the end at 12:00:01.5.
        EXPECT_EQ(record.clockReadings, (std::vector<std::string>{"12:00:00.40", "12:00:00.40",
                                                                  "12:00:00.50", "12:00:01.50"}));
        std::vector<std::string> rests;
        std::copy_if(record.events.begin(), record.events.end(), std::back_inserter(rests),
                     [](const std::string& e) { return e.starts_with("idle"); });
        EXPECT_EQ(rests, (std::vector<std::string>{"idle", "idle to the instant"}));
        EXPECT_EQ(fullDrawPlaces(record).front(), "1,1,hidden");
        EXPECT_TRUE(endScreenShown(record));
        // Each pass ends once, after its clock text and before its rest; the pass that ends the
        // count shows the end screen instead.
        const std::vector<console::sim::PassShape> shapes = console::sim::passShapes(record);
        ASSERT_EQ(shapes.size(), 2u);
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            EXPECT_EQ(shapes[i].clockWrites, 1) << "pass " << i;
            EXPECT_EQ(shapes[i].rests, i == 0 ? 0 : 1) << "pass " << i;
            EXPECT_EQ(shapes[i].restFirst, i > 0) << "pass " << i;
        }
    }
}

TEST(Countdown, KeysDoNotEndTheWait) {
    Script script = startingAt(at(12, 0, 0), "5");
    script.keys = {{100, "\x1b"}, {200, "\x03"}, {300, std::string{'\0', 72}}};
    const Record record = morvante::simulate(script);
    EXPECT_TRUE(endScreenShown(record));
    EXPECT_GE(record.elapsed, 4000);
    EXPECT_EQ(std::count_if(record.events.begin(), record.events.end(),
                            [](const std::string& e) { return e.rfind("key", 0) == 0; }),
              0);
}

TEST(ClockPanel, WandersOverFourteenPlacesAndComesBackToTheTopLeft) {
    const Record record = morvante::simulate(startingAt(at(10, 0, 30), "900"));
    std::vector<std::string> expected;
    for (int draw = 0; draw < 16; ++draw) {
        const int row = draw % 14 + 1;
        expected.push_back(std::to_string(row) + "," + (draw % 2 == 0 ? "1" : "41") + ",hidden");
    }
    std::vector<std::string> places = fullDrawPlaces(record);
    ASSERT_EQ(places.size(), 17u);  // sixteen full draws, then the end screen
    places.pop_back();
    EXPECT_EQ(places, expected);
    // The fourteenth place puts the time line on row 25.
    const auto fourteenth =
        std::find(record.events.begin(), record.events.end(), "place 14,41,hidden");
    EXPECT_NE(std::find(fourteenth, record.events.end(), "place 25,41,hidden"),
              record.events.end());
}

TEST(ClockPanel, ShowsTheTitleAndTheMakerBlockOfMorvanteAndEachSecondUpToTheEnd) {
    const Record record = morvante::simulate(startingAt(at(10, 0, 0), "50"));
    EXPECT_EQ(fullDrawPlaces(record).size(), 2u);  // the panel, then the end screen
    const std::vector<std::string> drawn =
        console::sim::writtenTexts(console::sim::fullDraw(record, 0));
    ASSERT_GE(drawn.size(), 9u);
    EXPECT_EQ(
        std::vector<std::string>(drawn.begin(), drawn.begin() + 9),
        (std::vector<std::string>{"MORVANTE Ver 1.0", "Copyright (c) 1993 Tallowmere Software",
                                  "Tallowmere Software", "1207 Lanternwick Road, Suite 4",
                                  "Fennbridge Hollow, XX 00000", "Voice: (555) 555-0142",
                                  "Fax:   (555) 555-0143", "BBS:   (555) 555-0144", "10:00:00"}));
    const std::vector<std::string> shown = console::sim::shownClockTexts(record);
    EXPECT_EQ(shown.back(), "10:00:49");
    EXPECT_EQ(drawn.size(), 8 + shown.size());  // after the draw, only the time line
}

TEST(Countdown, AWaitAcrossMidnightEndsWhenTheCountHasRunOut) {
    const struct {
        int64_t start;
        int64_t seconds;
    } cases[] = {{at(23, 59, 30), 60},
                 {at(12, 0, 0), 172'800},
                 {at(23, 59, 0), 60}};  // ending at 24:00:00, the day's last reading
    for (const auto& c : cases) {
        const Script script = startingAt(c.start, std::to_string(c.seconds));
        for (const Script& each : {script, onTheTimeOfDay(script)}) {
            const Record record = morvante::simulate(each);
            EXPECT_TRUE(endScreenShown(record)) << c.seconds;
            EXPECT_GE(record.elapsed, (c.seconds - 1) * 1000) << c.seconds;
            EXPECT_LE(record.elapsed, c.seconds * 1000 + 2) << c.seconds;
        }
    }
}

// Wherever the time of day is set, the count runs on elapsed time; with the clock set by whole
// seconds, the passes still come at the same moments and the wait ends at the same one. Each case
// is also held to the bounds of a count on a clock nobody sets.
TEST(Countdown, SettingTheClockDoesNotMoveTheEndOnTheElapsedClock) {
    constexpr int64_t hour = 3600'000;
    const struct {
        const char* what;
        int64_t clockStart;
        const char* count;
        std::vector<console::sim::ClockStep> steps;
    } cases[] = {
        {"an hour forward mid-wait", at(12, 0, 0, 200), "120", {{30'000, hour}}},
        {"an hour back mid-wait", at(12, 0, 0, 700), "120", {{30'000, -hour}}},
        {"daylight saving begins", at(1, 59, 0, 300), "120", {{59'700, hour}}},
        {"daylight saving ends", at(2, 59, 0, 800), "120", {{59'200, -hour}}},
        {"half a day back within the day", at(20, 0, 0), "3600", {{10'000, -13 * hour}}},
        {"across midnight", at(23, 59, 30, 100), "60", {}},
        {"back across midnight", at(0, 0, 30), "60", {{10'000, -hour}}},
        {"forward and back", at(12, 0, 0), "300", {{1'000, 5 * hour}, {100'000, -7 * hour}}},
    };
    for (const auto& c : cases) {
        Script script = startingAt(c.clockStart, c.count);
        const Record unset = morvante::simulate(script);
        script.clockSteps = c.steps;
        const Record record = morvante::simulate(script);
        EXPECT_TRUE(endScreenShown(record)) << c.what;
        EXPECT_LE(std::llabs(record.elapsed - unset.elapsed), 2) << c.what;
        const int64_t count = std::stoll(c.count);
        EXPECT_GE(record.elapsed, (count - 1) * 1000) << c.what;
        EXPECT_LE(record.elapsed, count * 1000 + 2) << c.what;
    }
}

// A step that moves the half second moves the passes: the first one that finds the count run out
// ends the wait, within a second after the moment it ran out.
TEST(Countdown, AfterAStepByPartOfASecondTheFirstPassPastTheEndEndsTheWait) {
    for (int64_t step : {300, -300, 3600'000 + 700}) {
        Script script = startingAt(at(12, 0, 0), "10");
        const Record unset = morvante::simulate(script);
        script.clockSteps = {{2'000, step}};
        const Record record = morvante::simulate(script);
        EXPECT_TRUE(endScreenShown(record)) << step;
        EXPECT_GE(record.elapsed, unset.elapsed - morvante::endToleranceMilliseconds) << step;
        EXPECT_LT(record.elapsed, unset.elapsed + 1000) << step;
    }
}

TEST(Countdown, OnTheTimeOfDayAClockSetBackAnHourIsNotANewDay) {
    Script script = onTheTimeOfDay(startingAt(at(2, 59, 0), "120"));
    script.clockSteps = {{30'000, -3600'000}};  // the end of daylight saving
    const Record record = morvante::simulate(script);
    EXPECT_TRUE(endScreenShown(record));
    EXPECT_GE(record.elapsed, 3600'000 + 119'000);
    EXPECT_LE(record.elapsed, 3600'000 + 120'002);
}

// A fall of the readings by at most twelve hours is the clock set back, within the day as before
// a midnight: the wait is longer by as much. Within the day, set back by 11 h and by 12 h 1 s at
// 20:00:10 (the pass after the setting reads 12 h below the one before it).
TEST(Countdown, OnTheTimeOfDayAClockSetBackWithinTheDayLengthensTheWaitByAsMuch) {
    constexpr int64_t hour = 3600'000;
    for (const int64_t setBack : std::vector<int64_t>{11 * hour, 12 * hour + 1'000}) {
        Script script = onTheTimeOfDay(startingAt(at(20, 0, 0), "3600"));
        script.giveUpAfterElapsed = setBack + 2 * hour;
        const Record unset = morvante::simulate(script);
        script.clockSteps = {{10'000, -setBack}};
        const Record record = morvante::simulate(script);
        EXPECT_TRUE(endScreenShown(record)) << setBack;
        EXPECT_LE(std::llabs(record.elapsed - (unset.elapsed + setBack)), 2) << setBack;
    }
}

// A count that ends past midnight counts midnights, and takes a fall of the clock for one only
// when it is more than half a day: a clock set back shortly before midnight lengthens the wait by
// as much instead of ending it as a new day would, and the wait still ends after midnight. Set
// back by 12 h 1 s at 23:59:58, the readings fall by exactly twelve hours, still no new day.
TEST(Countdown, OnTheTimeOfDayAClockSetBackBeforeMidnightInACountPastItLengthensTheWait) {
    constexpr int64_t hour = 3600'000;
    for (const int64_t setBack : std::vector<int64_t>{20'000, 11 * hour, 12 * hour + 1'000}) {
        Script script = onTheTimeOfDay(startingAt(at(23, 59, 56), "6"));
        script.giveUpAfterElapsed = setBack + 60'000;
        const Record unset = morvante::simulate(script);
        script.clockSteps = {{2'000, -setBack}};  // at 23:59:58
        const Record record = morvante::simulate(script);
        EXPECT_TRUE(endScreenShown(record)) << setBack;
        EXPECT_GE(unset.elapsed, 5'000) << setBack;
        EXPECT_LE(std::llabs(record.elapsed - (unset.elapsed + setBack)), 2) << setBack;
        EXPECT_EQ(shownClockTexts(record).back(), "00:00:01") << setBack;
    }
}

// The other side of the rule: a fall of more than half a day is the next day, as at midnight,
// in a count that ends within its day as in one past it. A clock set forward over midnight so
// shortens the wait: it ends at the first pass after the setting.
TEST(Countdown, OnTheTimeOfDayAFallOfMoreThanHalfADayIsANewDay) {
    const struct {
        const char* what;
        int64_t start;
        const char* count;
        console::sim::ClockStep step;
    } cases[] = {
        {"past midnight, to 10:59:58 at 23:59:58",
         at(23, 59, 56),
         "6",
         {2'000, at(10, 59, 58) - at(23, 59, 58)}},
        {"within the day, forward to 00:05:05 at 23:59:05",
         at(23, 59, 0),
         "30",
         {5'000, at(0, 5, 5) - at(23, 59, 5)}},
        {"ending at 24:00:00, forward to 00:05:05 at 23:59:05",
         at(23, 59, 0),
         "60",
         {5'000, at(0, 5, 5) - at(23, 59, 5)}},
        {"within the day, back by 13 h at 20:00:10",
         at(20, 0, 0),
         "3600",
         {10'000, at(7, 0, 10) - at(20, 0, 10)}},
    };
    for (const auto& c : cases) {
        Script script = onTheTimeOfDay(startingAt(c.start, c.count));
        script.clockSteps = {c.step};
        script.giveUpAfterElapsed = int64_t{2} * 3600'000;
        const Record record = morvante::simulate(script);
        EXPECT_TRUE(endScreenShown(record)) << c.what;
        EXPECT_GE(record.elapsed, c.step.atElapsed) << c.what;
        EXPECT_LE(record.elapsed, c.step.atElapsed + 1'002) << c.what;
    }
}

// At midnight the clock text changes at the whole second, from 24:00:00 to 00:00:00, and the rest
// ends there: every reading of the two is seen.
TEST(Countdown, OnTheTimeOfDayAWaitAcrossMidnightReads24AndThenMidnightAtTheWholeSecond) {
    const Record record = morvante::simulate(onTheTimeOfDay(startingAt(at(23, 59, 58, 700), "3")));
    EXPECT_TRUE(endScreenShown(record));
    EXPECT_EQ(shownClockTexts(record),
              (std::vector<std::string>{"23:59:59", "24:00:00", "00:00:00", "00:00:01"}));
    // The start and the first pass, then one reading at each change of the clock text; the end
    // at 00:00:02.
    EXPECT_EQ(record.clockReadings,
              (std::vector<std::string>{"23:59:58.70", "23:59:58.70", "23:59:59.50", "00:00:00.00",
                                        "00:00:00.50", "00:00:01.50"}));
}

TEST(Countdown, AHugeCountDoesNotWrapIntoAnEndAtOnce) {
    for (Script script : {startingAt(at(12, 0, 0), "2147483647"),
                          onTheTimeOfDay(startingAt(at(12, 0, 0), "2147483647"))}) {
        script.giveUpAfterElapsed = 2 * console::millisecondsPerDay;
        const Record record = morvante::simulate(script);
        EXPECT_EQ(record.ending, Record::Ending::gaveUp);
    }
}

// --- a wait that nobody sees ---------------------------------------------------------------------

Script unseen(Script script) {
    script.nothingSeen = true;
    return script;
}

// Resting through the readings that cannot end the count, up to an hour at a time, the wait ends
// at the moment a wait that is seen ends.
TEST(UnseenCountdown, EndsWhenASeenCountdownEndsRestingUpToAnHourAtATime) {
    const struct {
        const char* what;
        Script script;
        int rests;
    } cases[] = {
        {"a count of 1", startingAt(at(12, 0, 0, 200), "1"), 1},
        {"a count of 10", startingAt(at(12, 0, 0), "10"), 1},
        {"starting in the upper half of a second", startingAt(at(12, 0, 0, 700), "10"), 1},
        {"across midnight", startingAt(at(23, 59, 30, 100), "60"), 1},
        {"an hour", startingAt(at(12, 0, 0, 300), "3600"), 1},
        {"beyond an hour", startingAt(at(12, 0, 0, 300), "3601"), 2},
        // An hour at a time, and at each midnight a rest to its whole second, where local
        // time jumps from 24:00:00 to 00:00:00.
        {"two days", startingAt(at(12, 0, 0), "172800"), 50},
    };
    for (const auto& c : cases) {
        const Record seen = morvante::simulate(c.script);
        const Record record = morvante::simulate(unseen(c.script));
        EXPECT_TRUE(endScreenShown(record)) << c.what;
        EXPECT_EQ(record.elapsed, seen.elapsed) << c.what;
        EXPECT_EQ(record.idleWaits, c.rests) << c.what;
    }
}

// A setting of the clock ends the rest, as it cancels the timer; the count, on the elapsed clock,
// goes on as it was.
TEST(UnseenCountdown, AClockSetInsideAStretchEndsItAndTheCountGoesOn) {
    Script script = unseen(startingAt(at(12, 0, 0), "20"));
    const Record unset = morvante::simulate(script);
    script.clockSteps = {{5'000, 3600'000}};
    const Record record = morvante::simulate(script);
    EXPECT_TRUE(endScreenShown(record));
    EXPECT_EQ(record.elapsed, unset.elapsed);
    EXPECT_EQ(record.idleWaits, 2);
    EXPECT_EQ(record.clockReadings[2], "13:00:05.00");  // the pass the setting woke
}

// Counted on the time of day (a platform without an elapsed clock), every reading is read.
TEST(UnseenCountdown, OnTheTimeOfDayEveryReadingIsRead) {
    const Script script = onTheTimeOfDay(startingAt(at(12, 0, 0), "10"));
    const Record seen = morvante::simulate(script);
    const Record record = morvante::simulate(unseen(script));
    EXPECT_TRUE(endScreenShown(record));
    EXPECT_EQ(record.elapsed, seen.elapsed);
    EXPECT_EQ(record.clockReadings, seen.clockReadings);
}

}  // namespace
