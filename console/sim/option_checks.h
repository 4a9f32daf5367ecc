// The checks of the usual options that both programs share, through a program's whole run against
// the simulated console. For the programs' GoogleTest tests only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/sim/simulated_console.h"

namespace console::sim {

// One whole run of the program with this command tail and this line end of the platform.
using RunWithTail =
    std::function<Record(const std::string& commandTail, const std::string& lineEnd)>;

// Each help word, in any case and between blanks, gives exactly the run of an empty command line:
// a shell that redirects the output ("/? > H.TXT") may leave the blank before the ">" in the tail.
inline void expectHelpWordsRunAsAnEmptyCommandLine(const RunWithTail& runWith) {
    const Record empty = runWith("", "\n");
    ASSERT_EQ(empty.ending, Record::Ending::endProgram);
    ASSERT_EQ(empty.events.front(), "clear");
    for (const char* tail :
         {"--help", "-h", "-?", "/?", "--HELP", "-H", "   --Help", "/? ", "-h   "}) {
        const Record record = runWith(tail, "\n");
        EXPECT_EQ(record.ending, Record::Ending::endProgram) << tail;
        EXPECT_EQ(record.exitCode, 0) << tail;
        EXPECT_EQ(record.events, empty.events) << tail;
        EXPECT_EQ(record.standardOutput, empty.standardOutput) << tail;
    }
}

// --version, in any case and between blanks, writes the title and the platform's line end, in one
// write and nothing else.
inline void expectVersionWritesOnlyTheTitleLine(const RunWithTail& runWith,
                                                const std::string& title) {
    for (const char* lineEnd : {"\n", "\r\n"}) {
        for (const char* tail :
             {"--version", "--VERSION", "  --Version", "--version ", " --VERSION  "}) {
            const Record record = runWith(tail, lineEnd);
            EXPECT_EQ(record.ending, Record::Ending::endProgram) << tail;
            EXPECT_EQ(record.exitCode, 0) << tail;
            EXPECT_EQ(record.standardOutput, title + lineEnd) << tail;
            EXPECT_EQ(record.events, std::vector<std::string>{"write " + record.standardOutput})
                << tail;
        }
    }
}

}  // namespace console::sim
