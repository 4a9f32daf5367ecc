// The usual options of ZEPHRA's command line, through its whole run.
#include "trigger_waiter/zephra.h"

#include <gtest/gtest.h>

#include <string>

#include "console/sim/option_checks.h"
#include "trigger_waiter/zephra_sim.h"

namespace {

using console::sim::Record;

const auto runWith = console::sim::commandLineRuns(zephra::simulate, 5'000);

TEST(Options, AHelpWordShowsTheHelpScreenOfAnEmptyCommandLine) {
    console::sim::expectHelpWordsRunAsAnEmptyCommandLine(runWith);
}

TEST(Options, VersionWritesOnlyTheTitleLineAndEndsWithZero) {
    console::sim::expectVersionWritesOnlyTheTitleLine(runWith, "ZEPHRA Ver 1.0");
}

TEST(Options, AnythingElseWaitsAsAWordWithoutAColonDoes) {
    const Record plainWord = runWith("X");
    ASSERT_EQ(plainWord.ending, Record::Ending::gaveUp);
    // Without at least one idle wait, the baseline would not show that "X" got as far as waiting,
    // and matching its events below would prove little.
    ASSERT_GT(plainWord.idleWaits, 0);
    // Near misses of the option words: a trailing tab, a doubled or second option, an extra letter
    // or a missing dash each turn the whole tail into ordinary text.
    for (const char* tail : {"-x", "--helpme", "--help\t", "-h -h", "--version --help", "-v",
                             "--versions", "-help", "?", "/"}) {
        const Record record = runWith(tail);
        EXPECT_EQ(record.ending, Record::Ending::gaveUp) << tail;
        EXPECT_EQ(record.events, plainWord.events) << tail;
    }
}

TEST(Options, AnOptionWordAfterATriggerIsNoOption) {
    // Exit code 1 tells this run apart from a version request, which ends with 0.
    const Record record = runWith("12:00:02 --version");
    EXPECT_EQ(record.ending, Record::Ending::endProgram);
    EXPECT_EQ(record.exitCode, 1);
}

}  // namespace
