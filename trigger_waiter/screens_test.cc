/*
 * Checks the help screen by simulating whole runs of the program and reading their records. The
 * same run is looked at in three ways: as the ordered list of console events, as the bytes sent to
 * standard output, and as the rows and cursor a person would see. The expected texts are spelled
 * out here instead of being taken from the program's own tables, so a change to those tables fails
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trigger_waiter/zephra_sim.h"

namespace {

using console::sim::Record;
using console::sim::Script;

// The sixteen texts of the help screen, one write each.
const std::vector<std::string> helpTexts = {
    "ZEPHRA Ver 1.0\r\n\r\n",
    "Copyright (c) 1993 Tallowmere Software\r\n",
    "Tallowmere Software\r\n",
    "1207 Lanternwick Road, Suite 4\r\n",
    "Fennbridge Hollow, XX 00000\r\n",
    "Voice: (555) 555-0142\r\n",
    "Fax:   (555) 555-0143\r\n",
    "BBS:   (555) 555-0144\r\n\r\n",
    "ZEPHRA waits until the system clock reaches a time provided on the command\r\n",
    "line at execution.  Up to six (6) time triggers may be provided.  The\r\n",
    "DOS ERRORLEVEL is set by ZEPHRA on exit to 0 - 6 to allow a batch file\r\n",
    "to determine which time trigger caused ZEPHRA to EXIT.  ZEPHRA sets\r\n",
    "ERRORLEVEL to 0 if NO TIME TRIGGER IS PROVIDED or if the ESCape KEY is\r\n",
    "pressed.\r\n\r\n",
    "ZEPHRA should be executed with VALID MILITARY TIME parrameters on the\r\n",
    "command line (Ex:  ZEPHRA 00:00:00 03:30:10 12:00:05).\r\n\r\n",
};

// Line ends are part of the texts, so plain joining gives the exact bytes of standard output.
std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += text;
    }
    return all;
}

// The order matters: the cursor is hidden before the first write and shown again only after the
// last one.
std::vector<std::string> expectedEvents() {
    std::vector<std::string> events = {"clear", "place 1,1,hidden"};
    for (const std::string& text : helpTexts) {
        events.push_back("write " + text);
    }
    events.emplace_back("place 21,1,shown");
    return events;
}

TEST(HelpScreen, EmptyOrBlankCommandLineWritesTheSixteenTextsAndEndsWithZero) {
    // A tail of blanks holds no trigger word, so it has to end like an empty one.
    for (const char* tail : {"", " ", "      "}) {
        Script script;
        script.commandTail = tail;
        const Record record = zephra::simulate(script);
        EXPECT_EQ(record.ending, Record::Ending::endProgram);
        EXPECT_EQ(record.exitCode, 0);
        // The quotes make a tail of blanks visible in a failure message.
        EXPECT_EQ(record.events, expectedEvents()) << '"' << tail << '"';
        EXPECT_EQ(record.standardOutput, joined(helpTexts));
    }
}

TEST(HelpScreen, ReadsAsThePersonSeesItWithTheCursorShownAtRow21) {
    const Record record = zephra::simulate(Script{});
    const auto& screen = record.screen;
    EXPECT_EQ(screen.row(1), "ZEPHRA Ver 1.0");
    // Row 2 is empty because the title ends with two line ends; rows 10, 17 and 20 come about in
    // the same way.
    EXPECT_EQ(screen.row(2), "");
    EXPECT_EQ(screen.row(3), "Copyright (c) 1993 Tallowmere Software");
    EXPECT_EQ(screen.row(9), "BBS:   (555) 555-0144");
    EXPECT_EQ(screen.row(10), "");
    EXPECT_EQ(screen.row(11),
              "ZEPHRA waits until the system clock reaches a time provided on the command");
    EXPECT_EQ(screen.row(16), "pressed.");
    EXPECT_EQ(screen.row(17), "");
    EXPECT_EQ(screen.row(19), "command line (Ex:  ZEPHRA 00:00:00 03:30:10 12:00:05).");
    EXPECT_EQ(screen.row(20), "");
    EXPECT_EQ(screen.cursorRow(), 21);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_TRUE(screen.cursorVisible());
}

TEST(HelpScreen, RedirectedStandardOutputGetsTheBytesWhileTheScreenIsOnlyCleared) {
    Script script;
    script.standardOutputIsScreen = false;
    const Record record = zephra::simulate(script);
    EXPECT_EQ(record.standardOutput, joined(helpTexts));
    // Rows count from 1, so the last one is included.
    for (int row = 1; row <= console::sim::Screen::rows; ++row) {
        EXPECT_EQ(record.screen.row(row), "") << row;
    }
}

}  // namespace
