/*
 * Checks the count by itself and then through a whole simulated run, where zero and an empty
 * result lead to the same screen.
 */
#include "seconds_waiter/seconds_count.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "seconds_waiter/morvante_sim.h"

namespace {

using console::sim::Record;
using console::sim::Script;

// Rounding comes before the range check: -2147483648.5 goes to the even -2147483648 and fits,
// while 2147483647.5 goes to 2147483648, one too many, and gives an empty result.
TEST(SecondsCount, TheWholeCommandLineIsOneNumberRoundedHalfToEven) {
    const struct {
        std::string commandLine;
        std::optional<int32_t> count;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"ABC", 0},
        {"0.4", 0},
        {"0.5", 0},
        {"-0.4", 0},
        {"0.6", 1},
        {"1.5", 2},
        {"2.5", 2},
        {"3.5", 4},
        {"30 60", 3060},
        {"30SECONDS", 30},
        {"&H10", 16},
        {"-5", -5},
        {"1E3", 1000},
        {"2147483647", 2147483647},
        {"-2147483648.5", -2147483648},
        {"2147483647.5", std::nullopt},
        {"1E10", std::nullopt},
        {"-3000000000", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(morvante::secondsCount(c.commandLine), c.count) << c.commandLine;
    }
}

TEST(SecondsCount, ZeroOrACountBeyond32BitsShowsTheHelpScreen) {
    // The first three tails count as 0 and the last gives no count; run() sends both cases to the
    // help screen.
    for (const char* tail : {"", "0.5", "ABC", "99999999999"}) {
        Script script;
        script.commandTail = tail;
        const Record record = morvante::simulate(script);
        EXPECT_EQ(record.exitCode, 0) << tail;
        EXPECT_EQ(record.screen.row(1), "MORVANTE Ver 1.0") << tail;
        // Row 22 tells the help screen from the end screen, which leaves the cursor on row 12.
        EXPECT_EQ(record.screen.cursorRow(), 22) << tail;
        // The start time is read once, also on the way to the help screen.
        EXPECT_EQ(record.clockReadings.size(), 1u) << tail;
    }
}

}  // namespace
