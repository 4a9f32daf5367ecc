/*
 * Checks which command lines count as an option, by handing plain strings to commandOption, and
 * what showVersion writes and how it ends, by running it on the simulated console and reading the
 * record.
 */
#include "console/command_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/sim/simulated_console.h"

namespace {

using console::CommandOption;
using console::sim::Record;
using console::sim::Script;

struct OptionCase {
    std::string commandLine;
    CommandOption expected;
};

// Blanks come off at the ends only, and what is left must equal an option word in full. A tab, a
// blank inside or one letter more or less therefore gives none, and so does -HELP, which is
// neither --HELP nor -H.
TEST(CommandOption, ACommandLineThatIsAnOptionWordBetweenBlanksIsThatOption) {
    const OptionCase cases[] = {
        {"--HELP", CommandOption::help},
        {"-H", CommandOption::help},
        {"-?", CommandOption::help},
        {"/?", CommandOption::help},
        {"--VERSION", CommandOption::version},
        // A shell keeps the blank in front of a redirection or a pipe: "/? > H.TXT".
        {"--HELP ", CommandOption::help},
        {"/?   ", CommandOption::help},
        {"--VERSION ", CommandOption::version},
        {"  -H  ", CommandOption::help},
        {"", CommandOption::none},
        {"   ", CommandOption::none},
        {"--HELPME", CommandOption::none},
        {"-X", CommandOption::none},
        {"-HELP", CommandOption::none},
        {"--VERSIONS", CommandOption::none},
        {"--VERSIO", CommandOption::none},
        {"\t-H", CommandOption::none},
        {"-H\t", CommandOption::none},
        {"-H -H", CommandOption::none},
        {"- H", CommandOption::none},
        {"/?12:00:00", CommandOption::none},
        {"--VERSION 12:00:00", CommandOption::none},
        {"12:00:00 --VERSION", CommandOption::none},
        {"--help", CommandOption::none},  // CMDTAIL has upper-cased it already
        {"?", CommandOption::none},
        {"/", CommandOption::none},
        {"-", CommandOption::none},
    };
    for (const OptionCase& c : cases) {
        // The quotes in the message make blanks at either end visible when a case fails.
        EXPECT_EQ(console::commandOption(c.commandLine), c.expected) << '"' << c.commandLine << '"';
    }
}

TEST(ShowVersion, WritesTheTitleAndThePlatformLineEndInOneTextAndLeavesTheScreen) {
    // With both line ends tried, a showVersion that wrote a fixed one would fail in one of the
    // rounds.
    for (const char* lineEnd : {"\n", "\r\n"}) {
        Script script;
        script.lineEnd = lineEnd;
        // showVersion does not return, so the run ends inside it, through its own ENDPROG(0).
        const Record record = console::sim::run(script, [] { console::showVersion("TITLE 9"); });
        EXPECT_EQ(record.ending, Record::Ending::endProgram);
        EXPECT_EQ(record.exitCode, 0);
        EXPECT_EQ(record.standardOutput, std::string("TITLE 9") + lineEnd);
        // One single event means that the title and line end went out in one write, with no clear
        // and no placement around it.
        EXPECT_EQ(record.events, std::vector<std::string>{"write " + record.standardOutput});
    }
}

}  // namespace
