/*
 * Runs whole waits against a simulated console and clock and checks what they leave behind. A
 * Script holds the start time, command line, keys, kind of input, signals and clock steps;
 * zephra::simulate plays it and returns a Record, from which the helpers pick clock texts, panel
 * draws, keys and rests. Script times are milliseconds elapsed since the start, and the clock text
 * turns to the next second at the half second, except at midnight. One test skips the simulation
 * and asks firstMatchingTrigger directly. The last suite plays the same scripts with and without a
 * viewer and expects the same ending.
 */
#include "trigger_waiter/wait_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "console/sim/events.h"
#include "text_time/time_word.h"
#include "trigger_waiter/zephra_sim.h"

namespace {

using console::sim::at;
using console::sim::fullDrawPlaces;
using console::sim::Input;
using console::sim::isClockWrite;
using console::sim::Record;
using console::sim::Script;
using console::sim::shownClockTexts;
using console::sim::startingAt;

TEST(WaitLoop, FiresAtTheEvenSecondOfTheTriggerAndLeavesTheMessageOnRow2) {
    const Record record = zephra::simulate(startingAt(at(11, 59, 58), "12:00:05"));
    EXPECT_EQ(record.exitCode, 1);
    // Packing halves the second and drops the remainder: 5 becomes 2 and unpacks as 4, so the
    // window opens at 12:00:04, one second before the time on the command line.
    EXPECT_EQ(shownClockTexts(record).back(), "12:00:04");
    // The last four events must be the whole ending. The panel's last write comes before the
    // clear, and the cursor is shown only after the message stands, so nothing is drawn after it.
    const std::vector<std::string> ending(record.events.end() - 4, record.events.end());
    EXPECT_EQ(ending, (std::vector<std::string>{"clear", "place 2,1,hidden",
                                                "write ERRORLEVEL set to  1", "place 3,1,shown"}));
    EXPECT_EQ(record.screen.row(2), "ERRORLEVEL set to  1");
    EXPECT_EQ(record.screen.row(1), "");
    EXPECT_EQ(record.screen.cursorRow(), 3);
    EXPECT_EQ(record.screen.cursorColumn(), 1);
}

TEST(WaitLoop, TheExitCodeIsTheTriggerNumberInItsLowEightBits) {
    std::string commandLine;
    std::string past127;
    // Each word brings its own trailing blank, so the trigger that fires can be appended directly.
    // A second blank would make an empty word, which ends the list. With 260 words ahead the
    // firing trigger is number 261; with 199 ahead it is number 200.
    for (int i = 0; i < 260; ++i) {
        commandLine += "01:00:00 ";
        if (i < 199) {
            past127 += "01:00:00 ";
        }
    }
    const Record seventh =
        zephra::simulate(startingAt(at(12, 0, 0),
                                    "01:00:00 01:00:00 01:00:00 01:00:00 01:00:00 "
                                    "01:00:00 12:00:00"));
    EXPECT_EQ(seventh.exitCode, 7);
    EXPECT_EQ(seventh.screen.row(2), "ERRORLEVEL set to  7");
    const Record beyond = zephra::simulate(startingAt(at(12, 0, 0), commandLine + "12:00:00"));
    // 261 is 256 + 5, so the exit code is 5, while the message still shows the full number.
    EXPECT_EQ(beyond.exitCode, 261 % 256);
    EXPECT_EQ(beyond.screen.row(2), "ERRORLEVEL set to  261");
    // Past 127: all eight bits, no sign.
    const Record twoHundredth = zephra::simulate(startingAt(at(12, 0, 0), past127 + "12:00:00"));
    EXPECT_EQ(twoHundredth.exitCode, 200);
    EXPECT_EQ(twoHundredth.screen.row(2), "ERRORLEVEL set to  200");
}

TEST(WaitLoop, MatchWindowsRunTenReadingsFromTheEvenSecondAndNeverCrossAMinute) {
    zephra::TriggerList triggers;
    // Entry 0 is a placeholder because trigger numbers start at 1. The table needs its full size
    // before the next lines, since TIMEPACK writes straight into its entries through a reference.
    triggers.table = {0, 0, 0};
    triggers.count = 2;
    text_time::TIMEPACK(12, 0, 0, triggers.table[1]);
    text_time::TIMEPACK(12, 0, 4, triggers.table[2]);
    // The two windows cover seconds 0 to 9 and 4 to 13. Second 5 lies in both and goes to the
    // lower number, second 10 is left to trigger 2, 13 is its last reading and 14 is past both.
    // The last two rows keep a fitting second but change the minute or the hour.
    const struct {
        int16_t hour, minute, second;
        int16_t fired;
    } cases[] = {
        {11, 59, 59, 0}, {12, 0, 0, 1},  {12, 0, 5, 1}, {12, 0, 9, 1}, {12, 0, 10, 2},
        {12, 0, 13, 2},  {12, 0, 14, 0}, {12, 1, 0, 0}, {0, 0, 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zephra::firstMatchingTrigger(triggers, c.hour, c.minute, c.second), c.fired)
            << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST(WaitLoop, ATriggerAtSecond59HasOnlyItsTwoReadingsAndBothAreSeen) {
    // Second 59 is stored as 58, so the window would run to 67, but the minute ends after 58 and
    // 59. Coming from 23:59:50, the wait meets 58 first.
    const Record fires = zephra::simulate(startingAt(at(23, 59, 50), "23:59:59"));
    EXPECT_EQ(fires.exitCode, 1);
    EXPECT_EQ(shownClockTexts(fires).back(), "23:59:58");

    Script late = startingAt(at(23, 59, 59, 600), "23:59:59");  // reads 24:00:00 at once
    // 24:00:00 has hour 24, not 23, so it lies outside the window, and the next 23:59:58 is almost
    // a day away. Giving up after 30 seconds is therefore the proof that nothing fired.
    late.giveUpAfterElapsed = 30'000;
    EXPECT_EQ(zephra::simulate(late).ending, Record::Ending::gaveUp);
}

TEST(WaitLoop, Trigger24MatchesOnlyInTheLastHalfSecondOfTheDay) {
    // Hour 24 fits the five hour bits and stays distinct from hour 0. The reading 24:00:00 comes
    // before 00:00:00, so trigger 2 fires although trigger 1 stands first in the list.
    const Record record = zephra::simulate(startingAt(at(23, 59, 58), "00:00:00 24:00:00"));
    EXPECT_EQ(record.exitCode, 2);
    EXPECT_EQ(shownClockTexts(record).back(), "24:00:00");
    // Begun 700 milliseconds into the day's last second, the wait reads 24:00:00 first. It has to
    // go on through that reading into the new day, where the stored second 4 opens the window.
    const Record next = zephra::simulate(startingAt(at(23, 59, 59, 700), "00:00:05"));
    EXPECT_EQ(next.exitCode, 1);
    EXPECT_EQ(shownClockTexts(next).back(), "00:00:04");
}

TEST(WaitLoop, FiresOnTheFirstPassInsideAWindowAndTheLowestNumberWins) {
    // 12:00:05 lies in both windows. Trigger 2's window opened four seconds earlier, yet trigger 1
    // wins, because the search goes by list order and not by opening time. A single clock text
    // shows that no rest came before the match.
    const Record record = zephra::simulate(startingAt(at(12, 0, 5), "12:00:04 12:00:00"));
    EXPECT_EQ(record.exitCode, 1);
    EXPECT_EQ(shownClockTexts(record), (std::vector<std::string>{"12:00:05"}));
}

TEST(WaitLoop, EscapeEndsWithTheHelpScreenOnThePassAfterItWasRead) {
    Script script = startingAt(at(12, 0, 0), "X");
    // The middle key is built from braces because a literal converted to a string would stop at
    // its leading zero. Being two characters long, it fails the loop's test for a one-character
    // key, and "a" fails the comparison with code 27.
    script.keys = {{2500, "a"}, {2600, std::string{'\0', 72}}, {3000, "\x1b"}};
    const Record record = zephra::simulate(script);
    EXPECT_EQ(record.exitCode, 0);
    EXPECT_EQ(record.screen.row(1), "ZEPHRA Ver 1.0");
    EXPECT_EQ(record.screen.cursorRow(), 21);
    const auto key = std::find(record.events.begin(), record.events.end(), "key \x1b");
    ASSERT_NE(key, record.events.end());
    // Still that pass: the panel's time line; then the next pass ends with the help screen.
    EXPECT_TRUE(isClockWrite(*(key + 2)));
    // The loop looks at the key at the top of the next pass, after this pass has updated the
    // panel. No idle event comes between the two, since a pass that read a key skips its rest.
    EXPECT_EQ(*(key + 3), "clear");
    EXPECT_EQ(*(key + 4), "place 1,1,hidden");
}

TEST(WaitLoop, ATriggerFoundWithEscapeInTheSamePassWins) {
    // The text turns to 12:00:04 at the half second, 500 milliseconds after this start, which is
    // the moment the key arrives. The loop tests the match before the key, so the exit code is 1
    // and not the 0 of Escape.
    Script script = startingAt(at(12, 0, 3), "12:00:04");
    script.keys = {{500, "\x1b"}};  // read in the pass that first reads 12:00:04
    const Record record = zephra::simulate(script);
    EXPECT_EQ(record.exitCode, 1);
    EXPECT_EQ(record.screen.row(2), "ERRORLEVEL set to  1");
}

std::vector<std::string> keysRead(const Record& record) {
    std::vector<std::string> keys;
    for (const std::string& event : record.events) {
        if (event.starts_with("key ")) {
            // Cutting off the four characters of the prefix leaves the key's own characters, a
            // leading zero included, so two-character keys can be compared whole.
            keys.push_back(event.substr(4));
        }
    }
    return keys;
}

// A resize (or any handled signal) while the rest of an arrow key is awaited: the gap goes on for
// what is left of it, so the arrow is an arrow; only a gap that passes with no byte is Escape.
TEST(WaitLoop, ASignalInsideTheGapOfAKeySequenceLetsTheGapGoOn) {
    const std::string up{'\0', 72};
    const struct {
        const char* what;
        std::vector<int64_t> signals;
    } cases[] = {
        {"no signal", {}},
        {"one signal", {1020}},
        {"a signal every ten milliseconds", {1010, 1020, 1030, 1040, 3010, 3020, 3030, 3040}},
    };
    for (const auto& c : cases) {
        Script script = startingAt(at(12, 0, 0), "X");
        script.input = Input::terminal;
        // The arrow's remaining bytes come 45 milliseconds after its first one, inside a gap that
        // the last check expects to last at least 50. If a signal cut the gap short, the first
        // byte would pass for a lone Escape and the run would end on the help screen after a
        // single key.
        script.keys = {{1000, "\x1b"}, {1045, "[A"}, {3000, "\x1b"}};
        script.signalsAtElapsed = c.signals;
        const Record record = zephra::simulate(script);
        EXPECT_EQ(keysRead(record), (std::vector<std::string>{up, "\x1b"})) << c.what;
        EXPECT_EQ(record.exitCode, 0) << c.what;
        EXPECT_EQ(record.screen.row(1), "ZEPHRA Ver 1.0") << c.what;
        EXPECT_GE(record.elapsed, 3050) << c.what << ": the lone Escape waits out its gap";
    }
}

TEST(WaitLoop, OtherKeysAndCtrlCAreDropped) {
    Script script = startingAt(at(12, 0, 0), "12:00:10");
    // All four keys come before the window opens at 12:00:10. One of them taken for Escape would
    // end the run early with code 0, so exit code 1 is enough to show that they were dropped.
    script.keys = {{100, "\x03"}, {200, std::string{'\0', 72}}, {300, "q"}, {400, "\x1b["}};
    EXPECT_EQ(zephra::simulate(script).exitCode, 1);
}

// A pass ends once, after it wrote its clock text: one that found nothing to do rests after its
// end, one that read a key goes on to the next pass at once.
TEST(WaitLoop, EachPassEndsOnceWithItsClockTextBeforeItsRestOrTheNextPass) {
    Script script = startingAt(at(12, 0, 0), "12:00:06");
    script.input = Input::terminal;
    script.keys = {{1'500, "a"}, {3'200, "b"}, {3'300, "c"}};
    const Record record = zephra::simulate(script);
    ASSERT_EQ(record.exitCode, 1);
    const std::vector<console::sim::PassShape> shapes = console::sim::passShapes(record);
    // One shape for each clock text: a pass that wrote its text twice or not at all would upset
    // this count or the check of clockWrites below.
    ASSERT_EQ(shapes.size(), shownClockTexts(record).size());
    int rests = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i].clockWrites, 1) << "pass " << i;
        // A rest belongs to the shape of the pass it leads into and has to come first there. A
        // rest in the middle of a pass would be counted in rests without setting restFirst.
        EXPECT_EQ(shapes[i].rests, shapes[i].restFirst ? 1 : 0) << "pass " << i;
        // Rested after the last pass exactly when that pass read no key.
        const bool lastReadNoKey = i > 0 && shapes[i - 1].keysRead == 0;
        EXPECT_EQ(shapes[i].restFirst, lastReadNoKey) << "pass " << i;
        rests += shapes[i].rests;
    }
    // The sum over the shapes must equal the simulator's own count, so no rest can hide outside
    // them, such as one after the pass that found the trigger.
    EXPECT_EQ(rests, record.idleWaits);
}

TEST(WaitLoop, RedirectedInputIsReadByteByByteAndItsEndEndsTheRunAtOnce) {
    Script empty = startingAt(at(12, 0, 0), "13:00:00");
    empty.input = Input::file;
    const Record nothing = zephra::simulate(empty);
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_EQ(nothing.ending, Record::Ending::endProgram);
    EXPECT_TRUE(nothing.events.empty());
    EXPECT_EQ(nothing.standardOutput, "");

    Script withEscape = empty;
    // The literal is split because a hexadecimal escape takes every hex digit that follows it:
    // "\x1bcd" in one piece would run on into c and d instead of ending at the Escape.
    withEscape.redirectedInput =
        "ab\x1b"
        "cd";
    const Record escaped = zephra::simulate(withEscape);
    EXPECT_EQ(escaped.exitCode, 0);
    EXPECT_EQ(escaped.screen.row(1), "ZEPHRA Ver 1.0");
    EXPECT_EQ(shownClockTexts(escaped).size(), 3u);  // one pass per byte up to the Escape

    // An open pipe delivers its byte and then stays silent without ending. The wait must take that
    // silence for "no key" and not for the end of input, or it would stop with code 0 as the empty
    // file does.
    Script openPipe = empty;
    openPipe.input = Input::openPipe;
    openPipe.redirectedInput = "x";
    const Record waited = zephra::simulate(openPipe);  // no end of input: the trigger comes
    EXPECT_EQ(waited.exitCode, 1);
    EXPECT_EQ(shownClockTexts(waited).back(), "13:00:00");
}

// The clock shows 00:00:00 to 23:59:59, and 24:00:00 in the last half second of a day; the
// packing wraps a minute of 64 to 0 and halves the second.
struct Reachability {
    const char* triggers;
    int64_t windowOpensAt;  // the window's first reading; -1: no reading is in its window
};
// Rows that look alike differ through the stored second. 24:00:02 keeps its 2 and begins after
// 24:00:00, the one reading with hour 24, while 24:00:01 is stored as 0 and includes it. 12:00:59
// is stored as 58, which is why its window opens there.
const Reachability reachabilityCases[] = {
    {"25:00:00", -1},
    {"24:30:00", -1},
    {"24:00:02", -1},
    {"12:60:00", -1},
    {"12:00:60", -1},  // stored second 60: 12:00:60 to 12:00:69
    {"-1:00:00", -1},  // hour 31
    {"X", -1},         // an empty list
    {"5PM", -1},
    {"24:00:00", at(23, 59, 59, 500)},
    {"24:00:01", at(23, 59, 59, 500)},  // stored second 0
    {"23:59:59", at(23, 59, 58)},
    {"12:64:00", at(12, 0, 0)},  // minute 64 wraps to 0
    {"12:00:59", at(12, 0, 58)},
};

TEST(EveryWaitCanEnd, WithoutAKeyboardAListNoReadingCanMatchShowsTheHelpScreenAtOnce) {
    // The events of an empty command line serve as the yardstick: a list that cannot fire has to
    // produce exactly the same ones.
    const Record emptyCommandLine = zephra::simulate(startingAt(at(12, 0, 0), ""));
    for (const Reachability& c : reachabilityCases) {
        for (const Input input : {Input::none, Input::file, Input::openPipe}) {
            // A reachable list starts one minute before its window, so it has to wait through
            // readings that do not match. For the others the start does not matter, and noon is
            // used.
            Script script = startingAt(
                c.windowOpensAt < 0 ? at(12, 0, 0) : c.windowOpensAt - 60'000, c.triggers);
            script.input = input;
            // The byte is not an Escape. A file therefore ends the run by running out after it,
            // with code 0, while the open pipe leaves the wait to its trigger.
            script.redirectedInput = "x";
            const Record record = zephra::simulate(script);
            const std::string what =
                std::string(c.triggers) + " input " + std::to_string(static_cast<int>(input));
            if (c.windowOpensAt >= 0) {
                // Waits for the window; a file's end comes first and ends it.
                EXPECT_EQ(record.exitCode, input == Input::file ? 0 : 1) << what;
                EXPECT_FALSE(shownClockTexts(record).empty()) << what;
                continue;
            }
            EXPECT_EQ(record.ending, Record::Ending::endProgram) << what;
            EXPECT_EQ(record.exitCode, 0) << what;
            EXPECT_EQ(record.events, emptyCommandLine.events) << what;
            // The loop reads the clock in its first pass, so no reading and no elapsed time mean
            // that the list was turned down before the loop began.
            EXPECT_TRUE(record.clockReadings.empty()) << what;
            EXPECT_EQ(record.elapsed, 0) << what;
        }
    }
}

TEST(EveryWaitCanEnd, WithAKeyboardEveryListWaitsForItsWindowOrEscape) {
    // Later than the 60 seconds a reachable list needs to its window, so such a list must fire
    // before the key comes. The lists that cannot fire need the key to end at all.
    constexpr int64_t escapeAfter = 90'000;
    for (const Reachability& c : reachabilityCases) {
        for (const Input input : {Input::console, Input::terminal}) {
            Script script = startingAt(
                c.windowOpensAt < 0 ? at(12, 0, 0) : c.windowOpensAt - 60'000, c.triggers);
            script.input = input;
            script.keys = {{escapeAfter, "\x1b"}};
            const Record record = zephra::simulate(script);
            const std::string what =
                std::string(c.triggers) + " input " + std::to_string(static_cast<int>(input));
            EXPECT_FALSE(shownClockTexts(record).empty()) << what;
            if (c.windowOpensAt >= 0) {
                EXPECT_EQ(record.exitCode, 1) << what;
                EXPECT_LT(record.elapsed, escapeAfter) << what;
                continue;
            }
            EXPECT_EQ(record.exitCode, 0) << what;
            EXPECT_GE(record.elapsed, escapeAfter) << what << ": only Escape ends it";
            EXPECT_EQ(record.screen.row(1), "ZEPHRA Ver 1.0") << what;
        }
    }
}

TEST(EveryWaitCanEnd, OneTriggerThatCanFireAmongOnesThatCannotFiresWithoutAKeyboard) {
    Script script = startingAt(at(12, 0, 0), "25:00:00 12:60:00 24:00:02 12:01:00 12:00:62");
    script.input = Input::none;
    const Record record = zephra::simulate(script);
    // Triggers that cannot fire keep their places in the numbering: 12:01:00 is the fourth word
    // and gives code 4. The last word is stored as second 62, which no clock shows.
    EXPECT_EQ(record.exitCode, 4);
    EXPECT_EQ(shownClockTexts(record).back(), "12:01:00");
}

TEST(ClockPanel, WandersOverSixPlacesOneAMinuteStartingAtTheTopLeft) {
    // Minutes 0 to 7 give eight panel draws. Rows repeat after three and columns after two, so the
    // seventh draw is back at the first place. The eighth still appears because a pass updates the
    // panel before it looks for a match.
    const Record record = zephra::simulate(startingAt(at(14, 0, 30), "14:07:00"));
    EXPECT_EQ(fullDrawPlaces(record),
              (std::vector<std::string>{"1,1,hidden", "6,41,hidden", "11,1,hidden", "1,41,hidden",
                                        "6,1,hidden", "11,41,hidden", "1,1,hidden", "6,41,hidden",
                                        "2,1,hidden"}));  // the last one: the fired message
}

TEST(ClockPanel, ShowsTheTitleAndTheMakerBlockOfZephra) {
    const Record record = zephra::simulate(startingAt(at(11, 59, 58), "12:00:00"));
    EXPECT_EQ(fullDrawPlaces(record),
              (std::vector<std::string>{"1,1,hidden", "6,41,hidden", "2,1,hidden"}));
    // Draws count from 0, so this is the second one, made as the minute changed. It therefore ends
    // with 12:00:00 and not with the starting time 11:59:58.
    EXPECT_EQ(
        console::sim::writtenTexts(console::sim::fullDraw(record, 1)),
        (std::vector<std::string>{"ZEPHRA Ver 1.0", "Copyright (c) 1993 Tallowmere Software",
                                  "Tallowmere Software", "1207 Lanternwick Road, Suite 4",
                                  "Fennbridge Hollow, XX 00000", "Voice: (555) 555-0142",
                                  "Fax:   (555) 555-0143", "BBS:   (555) 555-0144", "12:00:00"}));
}

TEST(ClockPanel, TheCursorStaysHiddenForTheWholeWait) {
    const Record record = zephra::simulate(startingAt(at(11, 58, 0), "12:00:00"));
    const auto shown = std::find_if(record.events.begin(), record.events.end(),
                                    [](const std::string& e) { return e.ends_with(",shown"); });
    // The search stops at the first event that shows the cursor. Finding it at the very end means
    // there is just one, the last step of the fired screen.
    EXPECT_EQ(shown, record.events.end() - 1);
}

TEST(Pace, AnIdleWaitTakesOnePassASecondJustAsTheClockTextChanges) {
    const Record record = zephra::simulate(startingAt(at(12, 0, 0, 300), "12:10:00"));
    EXPECT_EQ(record.exitCode, 1);
    const std::size_t seconds = 600;
    EXPECT_GE(record.clockReadings.size(), seconds);
    // The small allowance above 600 leaves room for the first and last passes but not for a wait
    // that polls several times a second.
    EXPECT_LE(record.clockReadings.size(), seconds + 5);
    // Reading 0 is left out: it is taken at the start, 300 milliseconds into a second. The first
    // rest brings the wait to the half second, and later readings must stay there.
    for (std::size_t i = 1; i < record.clockReadings.size(); ++i) {
        EXPECT_TRUE(record.clockReadings[i].ends_with(".50")) << record.clockReadings[i];
    }
    const std::vector<std::string> shown = shownClockTexts(record);
    const std::set<std::string> distinct(shown.begin(), shown.end());
    // Both ends count: 12:00:00 to 12:10:00 is 601 different texts, so not one second was skipped.
    EXPECT_EQ(distinct.size(), seconds + 1);
}

TEST(Pace, OnlyThePassBeforeAReadingThatMayFireRestsToTheInstant) {
    // Both lists open a window at 12:00:04, the first because 5 is stored as 4. In the second list
    // it belongs to trigger 2, so the look ahead must search the whole list and not just its first
    // entry.
    for (const char* triggers : {"12:00:05", "13:00:00 12:00:04"}) {
        const Record record = zephra::simulate(startingAt(at(12, 0, 0, 300), triggers));
        std::vector<std::string> rests;
        std::copy_if(record.events.begin(), record.events.end(), std::back_inserter(rests),
                     [](const std::string& e) { return e.starts_with("idle"); });
        ASSERT_EQ(rests.size(), 4u) << triggers;  // after 12:00:00, 01, 02 and 03
        EXPECT_EQ(rests, (std::vector<std::string>{"idle", "idle", "idle", "idle to the instant"}))
            << triggers;
        EXPECT_EQ(shownClockTexts(record).back(), "12:00:04");
    }
}

// At midnight the clock text changes at the whole second, from 24:00:00 to 00:00:00: the rest
// ends there, so a trigger at 00:00:00 fires on that reading, not half a second later.
TEST(Pace, AtMidnightTheRestEndsAtTheWholeSecondSo00_00_00IsRead) {
    const Record record = zephra::simulate(startingAt(at(23, 59, 58, 700), "00:00:00"));
    EXPECT_EQ(record.exitCode, 1);
    EXPECT_EQ(shownClockTexts(record),
              (std::vector<std::string>{"23:59:59", "24:00:00", "00:00:00"}));
    // The hundredths tell this change from the others, which come at .50.
    EXPECT_EQ(record.clockReadings.back(), "00:00:00.00");
}

TEST(Pace, AKeyIsTakenOnTheNextPassAndAClockSetForwardIsNoticedWithinASecond) {
    Script script = startingAt(at(12, 0, 0), "13:00:00");
    script.keys = {{1234, "\x1b"}};
    const Record escaped = zephra::simulate(script);
    EXPECT_EQ(escaped.exitCode, 0);
    EXPECT_LE(escaped.elapsed, 1240);

    Script stepped = startingAt(at(12, 0, 0), "13:00:00");
    // The step is added to the clock: at 12:00:02 it adds 59 minutes 58 seconds and lands on
    // 13:00:00. Elapsed time does not jump with it, so the limit of 3000 allows one second to
    // notice.
    stepped.clockSteps = {{2000, console::sim::at(0, 59, 58)}};
    const Record fired = zephra::simulate(stepped);
    EXPECT_EQ(fired.exitCode, 1);
    EXPECT_LE(fired.elapsed, 3000);
}

// --- a wait that nobody sees ---------------------------------------------------------------------

Script unseen(Script script) {
    // The script comes in by value, so a caller can play its own copy as a seen wait and this one
    // as an unseen wait.
    script.nothingSeen = true;
    return script;
}

std::vector<std::string> rests(const Record& record) {
    std::vector<std::string> found;
    std::copy_if(record.events.begin(), record.events.end(), std::back_inserter(found),
                 [](const std::string& e) { return e.starts_with("idle"); });
    return found;
}

// Resting through the readings that cannot fire, the wait ends on the reading a wait that is seen
// ends on, at the same moment and with the same code, waking at most twice a minute.
TEST(UnseenWait, EndsOnTheSameReadingAsASeenWaitRestingOnlyAtWindowsAndMinuteEnds) {
    // The expected count is one rest for each minute end on the way plus one to the window. From
    // 11:58:20 the rests end at 11:59:00, 12:00:00 and 12:00:04, which makes three. With triggers
    // at 40 and 20 the nearer window counts, whatever their order. Before midnight one rest leads
    // to 24:00:00 and an empty stretch to 00:00:00.
    const struct {
        const char* what;
        Script script;
        int rests;
    } cases[] = {
        {"before a window", startingAt(at(11, 58, 20, 300), "12:00:05"), 3},
        {"a window of two readings at second 58", startingAt(at(12, 0, 10), "12:00:59"), 1},
        {"several triggers, the first window", startingAt(at(12, 0, 1), "12:00:40 12:00:20"), 1},
        {"at midnight, 00:00:00 at the whole second", startingAt(at(23, 59, 30), "00:00:00"), 2},
        {"24:00:00 in the last half second", startingAt(at(23, 58, 58), "24:00:00"), 2},
        {"a window passed, the next minute's", startingAt(at(12, 0, 45), "12:00:30 12:01:06"), 2},
        {"starting in the upper half of a second", startingAt(at(12, 0, 9, 700), "12:00:12"), 1},
        // The pass reads 12:00:09, its rest finds 12:00:10: it passes over nothing.
        {"the clock text changed between the pass and its rest",
         startingAt(at(12, 0, 9, 499), "12:00:12"), 2},
    };
    for (const auto& c : cases) {
        const Record seen = zephra::simulate(c.script);
        const Record record = zephra::simulate(unseen(c.script));
        EXPECT_EQ(record.exitCode, seen.exitCode) << c.what;
        // The exit code alone would not show a rest that ran too long, since a window of ten
        // readings still matches some seconds late. Equal elapsed time does.
        EXPECT_EQ(record.elapsed, seen.elapsed) << c.what;
        EXPECT_EQ(shownClockTexts(record).back(), shownClockTexts(seen).back()) << c.what;
        EXPECT_EQ(record.idleWaits, c.rests) << c.what;
    }
}

TEST(UnseenWait, RestsToTheMinutesEndThenToTheWindowAndOnlyTheLastRestIsToTheInstant) {
    const Record record = zephra::simulate(unseen(startingAt(at(11, 58, 20), "12:00:05")));
    EXPECT_EQ(record.exitCode, 1);
    // Each number is the next reading wanted, less the current second, less 1. From second 20 to
    // the minute's end it is 60 - 20 - 1 = 39, from second 0 it is 59, and to the window at second
    // 4 it is 4 - 0 - 1 = 3.
    EXPECT_EQ(rests(record), (std::vector<std::string>{"idle over 39", "idle over 59",
                                                       "idle over 3 to the instant"}));
    EXPECT_EQ(shownClockTexts(record),
              (std::vector<std::string>{"11:58:20", "11:59:00", "12:00:00", "12:00:04"}));
}

// A setting of the clock ends the rest, as it cancels the timer: a window jumped into fires at
// once, not at the end of a stretch counted on the clock before the step.
TEST(UnseenWait, AClockSetInsideAStretchEndsIt) {
    Script script = unseen(startingAt(at(12, 0, 0), "12:00:50"));
    // After five seconds the clock stands at 12:00:05, and 45 seconds more set it to 12:00:50,
    // where the window opens. A rest that went on over its 49 readings would wake past the
    // window's end at second 59, and the next line's limit would then end the run.
    script.clockSteps = {{5000, 45'000}};
    script.giveUpAfterElapsed = 120'000;
    const Record record = zephra::simulate(script);
    EXPECT_EQ(record.exitCode, 1);
    EXPECT_EQ(shownClockTexts(record).back(), "12:00:50");
    EXPECT_LE(record.elapsed, 5010);
}

// Keys come from a redirected input that stays open (no terminal is drawn on): a key ends the
// stretch when it comes.
TEST(UnseenWait, AKeyEndsAStretch) {
    Script script = unseen(startingAt(at(12, 0, 0), "13:00:00"));
    script.keys = {{7345, "\x1b"}};
    const Record record = zephra::simulate(script);
    EXPECT_EQ(record.exitCode, 0);
    EXPECT_EQ(record.screen.row(1), "ZEPHRA Ver 1.0");
    EXPECT_LE(record.elapsed, 7350);
    // The first rest was meant to last to the minute's end, 60 - 0 - 1 = 59 readings, so the early
    // finish comes from the key and not from a short rest.
    EXPECT_EQ(rests(record).front(), "idle over 59");
}

}  // namespace
