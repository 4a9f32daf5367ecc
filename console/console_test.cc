// The portable console rules, run against the simulated console.
#include "console/console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "console/sim/simulated_console.h"

namespace {

using console::sim::at;
using console::sim::Record;
using console::sim::Script;

// Runs `body`, which ends with ENDPROG, against the script.
Record runWith(const Script& script, void (*body)()) {
    // The body is a plain function pointer, so a test's lambda can capture nothing: input reaches
    // it through the script, and its results come back through the record.
    return console::sim::run(script, body);
}

struct TailCase {
    std::string raw;
    std::string expected;
};

TEST(CommandTail, SkipsLeadingBlanksCutsAtReturnOrZeroAndUpperCases) {
    // The row with a zero byte gives its length, 5, since a string made from the bare literal
    // would end at "ab". The last row holds the upper-casing to a to z: byte 0xE4 and "{", the
    // character right after "z", pass unchanged.
    const TailCase cases[] = {
        {"   abc Def", "ABC DEF"},
        {"\tabc", "\tABC"},  // a tab is not a blank here
        {"", ""},
        {"     ", ""},
        {"12:00:00  13:00:00 ", "12:00:00  13:00:00 "},
        {"ab\rcd", "AB"},
        {std::string("ab\0cd", 5), "AB"},
        {"\xe4z{", "\xe4Z{"},
    };
    for (const TailCase& c : cases) {
        Script script;
        script.commandTail = c.raw;
        // The brackets make blanks at the end of the tail visible, and an empty tail still writes
        // "[]", whereas STDWRITE writes nothing for an empty text.
        const Record record = runWith(script, [] {
            console::STDWRITE("[" + console::CMDTAIL() + "]");
            console::ENDPROG(0);
        });
        EXPECT_EQ(record.standardOutput, "[" + c.expected + "]") << c.raw;
    }
}

// Words joined by single blanks.
std::string timesOver(const std::string& word, int count) {
    // The first word is put in before the loop, so a count of 1 gives the word alone, and n words
    // of 8 characters make 9n - 1 characters.
    std::string joined = word;
    for (int i = 1; i < count; ++i) {
        joined += " " + word;
    }
    return joined;
}

// A text is at most 32767 characters long: a longer tail ends at the last whole word within them.
TEST(CommandTail, EndsAtTheLastWholeWordWithin32767Characters) {
    const std::string x(32767, 'x');
    const std::string upperX(32767, 'X');
    // The first row is 32758 + 9 = 32767 characters and stays whole; the second is 32768 and is
    // cut back to the 32759 before its blank. In the third the blank stands at index 32767, just
    // past the bound, so the 32767 characters before it count as a whole word. The fifth is cut
    // inside its time, and the four blanks before that go too, which leaves 32761. In the last,
    // 3640 words take 3640 * 9 - 1 = 32759 characters.
    const TailCase cases[] = {
        {x.substr(9) + " 12:00:00", upperX.substr(9) + " 12:00:00"},  // at the bound
        {x.substr(8) + " 12:00:00", upperX.substr(8)},  // one character over: the word goes
        {x + " 12:00:00", upperX},                      // over it by the blank and a word
        {"   " + x, upperX},                            // the leading blanks do not count
        {x.substr(6) + "    12:00:00", upperX.substr(6)},
        {x + "x", ""},  // a single word too long: no whole word fits
        // The 3641st word straddles the bound: its first 7 characters would be a time too.
        {timesOver("20:46:58", 10'000), timesOver("20:46:58", 3640)},
    };
    for (const TailCase& c : cases) {
        Script script;
        script.commandTail = c.raw;
        const Record record = runWith(script, [] {
            console::STDWRITE(console::CMDTAIL());
            console::ENDPROG(0);
        });
        // A failure names the case by the length of its tail, because the tail itself runs to tens
        // of thousands of characters.
        EXPECT_EQ(record.standardOutput, c.expected) << c.raw.size();
    }
}

// The reading's text, the time of day it says it shows and its hundredths, as
// "hh:mm:ss h m s hundredths".
void writeClockTime() {
    // One reading supplies the four parts, so they describe the same instant; separate readings
    // could fall on either side of a half second.
    const console::ClockTime clock = console::readClockTime();
    console::STDWRITE(clock.text + " " + std::to_string(clock.shows.hour) + " " +
                      std::to_string(clock.shows.minute) + " " +
                      std::to_string(clock.shows.second) + " " + std::to_string(clock.hundredths));
}

TEST(ClockText, RoundsToTheNearestSecondAndReads24InTheLastHalfSecond) {
    // The hundredths are cut, not rounded: 499 ms gives 49 and stays in its second, 500 ms gives
    // 50 and moves the text on, and 9 ms gives 0.
    const struct {
        int64_t clock;
        const char* text;
        int16_t hundredths;  // past the whole second, before the rounding
    } cases[] = {
        {at(12, 34, 56, 490), "12:34:56", 49}, {at(12, 34, 56, 500), "12:34:57", 50},
        {at(12, 59, 59, 500), "13:00:00", 50}, {at(23, 59, 59, 499), "23:59:59", 49},
        {at(23, 59, 59, 500), "24:00:00", 50}, {at(0, 0, 0, 0), "00:00:00", 0},
        {at(9, 5, 7, 9), "09:05:07", 0},       {at(9, 5, 7, 999), "09:05:08", 99},
    };
    for (const auto& c : cases) {
        Script script;
        script.clockStart = c.clock;
        const Record text = runWith(script, [] {
            console::STDWRITE(console::CLOCKTXT());
            console::ENDPROG(0);
        });
        EXPECT_EQ(text.standardOutput, c.text);
        // This reading gets a run of its own because a reading moves simulated time on by a
        // millisecond: a second one in the same run, begun at 23:59:59.499, would come at .500 and
        // show 24:00:00.
        const Record reading = runWith(script, [] {
            writeClockTime();
            console::ENDPROG(0);
        });
        const std::string shown = c.text;
        // The expected numbers are taken from the rounded text, so the fields must agree with it,
        // while the hundredths stay those from before the rounding: 09:05:07.999 gives "09:05:08 9
        // 5 8 99".
        EXPECT_EQ(reading.standardOutput, shown + " " +
                                              std::to_string(std::stoi(shown.substr(0, 2))) + " " +
                                              std::to_string(std::stoi(shown.substr(3, 2))) + " " +
                                              std::to_string(std::stoi(shown.substr(6, 2))) + " " +
                                              std::to_string(c.hundredths));
    }
}

TEST(ClockText, TheSecondAfterRunsOnTo24AndThenToMidnight) {
    // 23:59:59 carries through all three fields and stops at hour 24; 24:00:00 is then the one
    // reading that goes back to midnight.
    const struct {
        console::TimeOfDay now;
        console::TimeOfDay next;
    } cases[] = {
        {{12, 0, 58}, {12, 0, 59}}, {{12, 0, 59}, {12, 1, 0}}, {{12, 59, 59}, {13, 0, 0}},
        {{23, 59, 59}, {24, 0, 0}}, {{24, 0, 0}, {0, 0, 0}},   {{0, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const console::TimeOfDay next = console::secondAfter(c.now);
        EXPECT_EQ(next.hour, c.next.hour)
            << c.now.hour << ":" << c.now.minute << ":" << c.now.second;
        EXPECT_EQ(next.minute, c.next.minute);
        EXPECT_EQ(next.second, c.next.second);
    }
}

// The readings of a day are exactly those that secondAfter steps through from midnight back to
// it: every time a packed time word can hold is tried, and a step beyond each field's range.
TEST(ClockText, TheReadingsOfADayAreThoseTheSecondAfterStepsThrough) {
    std::set<std::tuple<int16_t, int16_t, int16_t>> day;
    console::TimeOfDay now{0, 0, 0};
    // The test comes after the step because the walk starts at midnight, the very value that ends
    // it. The size bound stops a walk that keeps finding new times past the expected 86400 + 1,
    // the one being 24:00:00, and the count check then fails.
    do {
        day.emplace(now.hour, now.minute, now.second);
        now = console::secondAfter(now);
    } while (now != console::TimeOfDay{0, 0, 0} && day.size() <= 86'401);
    EXPECT_EQ(day.size(), 86'401u);
    for (int16_t hour = -1; hour <= 32; ++hour) {
        for (int16_t minute = -1; minute <= 64; ++minute) {
            for (int16_t second = -1; second <= 64; ++second) {
                // An assertion that ends the test at the first mismatch, since the three loops try
                // 34 * 66 * 66 = 148104 times.
                ASSERT_EQ(console::isClockReading({hour, minute, second}),
                          day.contains({hour, minute, second}))
                    << hour << ":" << minute << ":" << second;
            }
        }
    }
}

TEST(ElapsedClock, RunsOnWithTheSimulatedTimeWhateverTheClockIsSetTo) {
    Script script;
    // The two settings, an hour forward and two hours back, leave the clock text one hour behind,
    // while the elapsed clock must show just the five milliseconds of the five readings.
    script.clockSteps = {{2, 3600'000}, {4, -7200'000}};
    const Record record = runWith(script, [] {
        const std::optional<int64_t> start = console::elapsedMilliseconds();
        for (int reading = 0; reading < 5; ++reading) {
            console::CLOCKTXT();  // each reading takes a simulated millisecond
        }
        // Taken before the last CLOCKTXT, whose own millisecond would otherwise count as a sixth.
        const int64_t elapsed = *console::elapsedMilliseconds() - *start;
        console::STDWRITE(std::to_string(elapsed) + " " + console::CLOCKTXT());
        console::ENDPROG(0);
    });
    EXPECT_EQ(record.standardOutput, "5 11:00:00");
}

TEST(ElapsedClock, IsEmptyOnAPlatformWithoutOne) {
    Script script;
    script.hasElapsedClock = false;
    const Record record = runWith(script, [] {
        console::STDWRITE(console::elapsedMilliseconds() ? "some" : "none");
        console::ENDPROG(0);
    });
    EXPECT_EQ(record.standardOutput, "none");
}

TEST(KeyPoll, EndOfRedirectedInputEndsTheProgramWithZero) {
    Script script;
    script.input = console::sim::Input::file;
    script.redirectedInput = "a\x1b";
    const Record record = runWith(script, [] {
        // The loop has no exit of its own: the third KEYPOLL finds the input at its end and ends
        // the program. That happens while the argument is still being built, so no third "<" is
        // written.
        for (;;) {
            console::STDWRITE("<" + console::KEYPOLL() + ">");
        }
    });
    EXPECT_EQ(record.ending, Record::Ending::endProgram);
    EXPECT_EQ(record.exitCode, 0);
    EXPECT_EQ(record.standardOutput, "<a><\x1b>");
}

TEST(KeyPoll, GivesNothingWhileNoKeyIsWaiting) {
    Script script;
    script.keys = {{5, "\x1b"}};
    const Record record = runWith(script, [] {
        console::STDWRITE("<" + console::KEYPOLL() + ">");
        console::CLOCKTXT();  // each reading takes a simulated millisecond
        // The readings carry simulated time towards the key set for 5, and the loop ends at the
        // first poll that gives text, so an elapsed time of 5 shows the key came neither early nor
        // late.
        while (console::KEYPOLL().empty()) {
            console::CLOCKTXT();
        }
        console::ENDPROG(0);
    });
    EXPECT_EQ(record.standardOutput, "<>");
    EXPECT_EQ(record.elapsed, 5);
}

TEST(StdWrite, WritesNothingForAnEmptyTextAndEveryByteOtherwise) {
    Script script;
    script.standardOutputIsScreen = false;
    const Record record = runWith(script, [] {
        console::STDWRITE("");
        console::STDWRITE("\r\n");
        // The length is given because the text begins with a zero byte; as a bare literal it would
        // count as empty and nothing would be written.
        console::STDWRITE(std::string("\0\x07\xff", 3));
        console::ENDPROG(0);
    });
    EXPECT_EQ(record.standardOutput, std::string("\r\n\0\x07\xff", 5));
    // Three calls leave two events, as the empty text makes none. The size is asserted first so
    // that the index below is valid.
    ASSERT_EQ(record.events.size(), 2u);
    EXPECT_EQ(record.events[0], "write \r\n");
}

TEST(EndProgram, ExitCodeIsTheLowByteAndTheCursorIsShownWhereItStands) {
    const Record record = runWith(Script{}, [] {
        console::SCRPLACE(25, 80, 0);
        // 259 is 256 + 3, so the low 8 bits leave exit code 3. The cursor was hidden by flag 0
        // above, so its being visible at the end is ENDPROG's doing.
        console::ENDPROG(259);
    });
    EXPECT_EQ(record.exitCode, 3);
    EXPECT_EQ(record.screen.cursorRow(), 25);
    EXPECT_EQ(record.screen.cursorColumn(), 80);
    EXPECT_TRUE(record.screen.cursorVisible());
}

TEST(Screen, ClearBlanksEveryRowAndHomesTheCursor) {
    const Record record = runWith(Script{}, [] {
        console::SCRPLACE(25, 1, 0);
        console::STDWRITE("bottom");
        // From column 75 six of the ten characters fit, and "over" runs on into row 2, so the
        // clear has text to remove in rows 1, 2 and 25.
        console::SCRPLACE(1, 75, 0);
        console::STDWRITE("wraps over");
        console::SCRCLEAR();
        console::STDWRITE("x");
        console::ENDPROG(0);
    });
    // The "x" was written without placing the cursor first, so finding it alone in row 1 shows
    // that the clear put the cursor back at the start.
    EXPECT_EQ(record.screen.row(1), "x");
    EXPECT_EQ(record.screen.row(2), "");
    EXPECT_EQ(record.screen.row(25), "");
    EXPECT_EQ(record.events[4], "clear");
    EXPECT_EQ(record.events[5], "write x");
}

}  // namespace
