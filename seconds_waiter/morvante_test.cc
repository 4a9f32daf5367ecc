// The usual options of MORVANTE's command line, through its whole run.
#include "seconds_waiter/morvante.h"

#include <gtest/gtest.h>

#include <string>

#include "console/sim/option_checks.h"
#include "seconds_waiter/morvante_sim.h"

namespace {

using console::sim::Record;

const auto runWith = console::sim::commandLineRuns(morvante::simulate);

TEST(Options, AHelpWordShowsTheHelpScreenOfAnEmptyCommandLine) {
    console::sim::expectHelpWordsRunAsAnEmptyCommandLine(runWith);
}

TEST(Options, VersionWritesOnlyTheTitleLineAndEndsWithZero) {
    console::sim::expectVersionWritesOnlyTheTitleLine(runWith, "MORVANTE Ver 1.0");
}

struct ReadAsBeforeCase {
    std::string commandTail;
    std::string sameAs;  // a command line that is no option word and reads as the same count
};

TEST(Options, AnythingElseIsReadAsTheCountItAlwaysWas) {
    const ReadAsBeforeCase cases[] = {
        {"--versions", "ABC"}, {"--version 5", "ABC"}, {"-v", "ABC"},       {"5 --version", "5"},
        {"3 --help", "3"},     {"-2 -h", "-2"},        {"--helpme", "ABC"},
    };
    for (const ReadAsBeforeCase& c : cases) {
        const Record record = runWith(c.commandTail);
        const Record reference = runWith(c.sameAs);
        EXPECT_EQ(record.events, reference.events) << c.commandTail;
        EXPECT_EQ(record.exitCode, 0) << c.commandTail;
    }
}

}  // namespace
