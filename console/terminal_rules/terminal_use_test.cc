/*
 * Checks terminalUse against a table with one row for each of the eight combinations of its three
 * facts.
 */
#include "console/terminal_rules/terminal_use.h"

#include <gtest/gtest.h>

namespace console {
namespace {

struct Case {
    bool input;
    bool output;
    bool anotherSession;
    TerminalUse use;
};

TEST(TerminalUse, FollowsStandardInputAndOutputAndNeverTakesAnotherSessionsTerminal) {
    const Case cases[] = {
        {false, false, false, TerminalUse::leftAlone},
        {false, false, true, TerminalUse::leftAlone},
        {true, false, false, TerminalUse::used},
        {false, true, false, TerminalUse::used},
        {true, true, false, TerminalUse::used},
        {true, false, true, TerminalUse::heldByAnother},
        {false, true, true, TerminalUse::heldByAnother},
        {true, true, true, TerminalUse::heldByAnother},
    };
    for (const Case& c : cases) {
        // The braces fill TerminalFacts by position, so its fields must keep the order input,
        // output, session; the streamed flags tell which row failed.
        EXPECT_EQ(terminalUse({c.input, c.output, c.anotherSession}), c.use)
            << c.input << c.output << c.anotherSession;
    }
}

}  // namespace
}  // namespace console
