/*
 * Runs each closing screen on the simulated console and checks the record it leaves. The events
 * give the exact texts and cursor placements in order, while the simulated screen shows the rows
 * on which those texts land. Both views are checked because the line ends inside the texts decide
 * the rows.
 */
#include "seconds_waiter/screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/sim/events.h"
#include "console/sim/simulated_console.h"
#include "seconds_waiter/morvante_sim.h"

namespace {

using console::sim::Record;
using console::sim::Script;

// Spelled out here instead of taken from text_time::makerBlock, so a changed line there fails both
// tests.
const std::vector<std::string> makerTexts = {
    "Copyright (c) 1993 Tallowmere Software",
    "Tallowmere Software",
    "1207 Lanternwick Road, Suite 4",
    "Fennbridge Hollow, XX 00000",
    "Voice: (555) 555-0142",
    "Fax:   (555) 555-0143",
    "BBS:   (555) 555-0144",
};

TEST(Screens, HelpScreenIsTwelveTextsWithTheCursorShownAtRow22) {
    const Record record = console::sim::run(Script{}, [] { morvante::showHelpScreen(); });
    std::vector<std::string> expected = {"MORVANTE Ver 1.0\r\n\r\n"};
    for (std::size_t i = 0; i < 6; ++i) {
        expected.push_back(makerTexts[i] + "\r\n");
    }
    // The seventh maker line stands on row 9 and carries three line ends, which leave rows 10 and
    // 11 blank and put the first help line on row 12.
    expected.push_back(makerTexts[6] + "\r\n\r\n\r\n");
    expected.emplace_back(
        "MORVANTE sits in a loop and waits a number of seconds provided on the\r\n");
    expected.emplace_back("command line at execution.\r\n\r\n");
    expected.emplace_back(
        "MORVANTE is executed with the number of seconds to kill on the command line.\r\n");
    expected.emplace_back("(Ex:  MORVANTE 30  - will kill 30 seconds!).\r\n");
    EXPECT_EQ(console::sim::writtenTexts(record.events), expected);
    EXPECT_EQ(record.events.front(), "clear");
    EXPECT_EQ(record.events[1], "place 1,1,hidden");
    // The last help line is on row 16 and its line end leads to row 17, so only this final
    // placement brings the cursor to row 22.
    EXPECT_EQ(record.events.back(), "place 22,1,shown");
    EXPECT_EQ(record.exitCode, 0);

    const auto& screen = record.screen;
    EXPECT_EQ(screen.row(9), "BBS:   (555) 555-0144");
    EXPECT_EQ(screen.row(10), "");
    EXPECT_EQ(screen.row(11), "");
    EXPECT_EQ(screen.row(12),
              "MORVANTE sits in a loop and waits a number of seconds provided on the");
    EXPECT_EQ(screen.row(14), "");
    EXPECT_EQ(screen.row(16), "(Ex:  MORVANTE 30  - will kill 30 seconds!).");
    EXPECT_EQ(screen.cursorRow(), 22);
    EXPECT_TRUE(screen.cursorVisible());
}

// The title on row 2 has two line ends, so the seven maker lines fill rows 4 to 10, each with a
// single line end.
TEST(Screens, EndScreenIsTitleAndMakerBlockFromRow2WithTheCursorAtRow12) {
    const Record record = console::sim::run(Script{}, [] { morvante::showEndScreen(); });
    std::vector<std::string> expected = {"MORVANTE Ver 1.0\r\n\r\n"};
    for (const std::string& line : makerTexts) {
        expected.push_back(line + "\r\n");
    }
    EXPECT_EQ(console::sim::writtenTexts(record.events), expected);
    EXPECT_EQ(record.events[1], "place 2,1,hidden");
    // Row 1 stays empty because this table starts at row 2, unlike the help screen's.
    EXPECT_EQ(record.screen.row(1), "");
    EXPECT_EQ(record.screen.row(2), "MORVANTE Ver 1.0");
    EXPECT_EQ(record.screen.row(4), makerTexts[0]);
    EXPECT_EQ(record.screen.row(10), makerTexts[6]);
    EXPECT_EQ(record.screen.cursorRow(), 12);
    EXPECT_EQ(record.screen.cursorColumn(), 1);
    EXPECT_TRUE(record.screen.cursorVisible());
    EXPECT_EQ(record.exitCode, 0);
}

}  // namespace
