// The screen following who holds the terminal, look after look, against a pipe: the terminal's
// answers are the test's own (it defines terminalSize and stopsBackgroundOutput of terminal.h).
#include "console/posix/terminal_following.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/posix/screen_test_support.h"

namespace console::posix {

namespace {

// The answers the test gives at the current look: terminalSize and stopsBackgroundOutput below
// read these, so they must be set before followTheTerminal runs. In {10, 12} the second number is
// the width, which is where the resized case cuts its text.
TerminalSize sizeNow{25, 80};
bool stopsOutputNow = false;
// Counts the calls of terminalSize, so that a case can check that the size is asked for only when
// the screen is about to be painted whole.
int sizeQuestions = 0;

}  // namespace

// Defined outside the unnamed namespace because it stands in for the function terminal.h declares:
// with internal linkage it would be another function, and the code under test would not reach it.
TerminalSize terminalSize(const FoundTerminal&) {
    ++sizeQuestions;
    return sizeNow;
}

bool stopsBackgroundOutput(const FoundTerminal&) {
    return stopsOutputNow;
}

namespace {

using Holder = TerminalHolder;

// The defaults let a case name only the holder. The size is what the terminal would answer at this
// look, whether or not it is asked.
struct Look {
    Holder holder;
    bool continued = false;
    bool resized = false;
    TerminalSize size{25, 80};
};

// The expected bytes are those of the whole run in one string, so the order across looks is
// checked too.
struct Case {
    const char* name;
    std::vector<Look> looks;  // the first one at the start; each followed by a pass
    Holder atTheEnd;
    bool stopsBackgroundOutput;
    std::string expected;
    int sizeQuestions;
};

// A pass of the program: the first clears the screen; each shows the time at row 5, column 10.
void pass(TerminalScreen& screen, bool first) {
    // Later passes never clear, so a second clearAll in the pipe can only come from following the
    // terminal, not from the program's own drawing.
    if (first) {
        screen.clear();
    }
    screen.place(5, 10, false);
    screen.write("12:00");
    screen.endPass(false);
}

// The end of the run as the program leaves the terminal.
void end(TerminalScreen& screen, const FoundTerminal& terminal, bool owned, Holder holder) {
    // A terminal still held is given back by leave alone. One already given back at an earlier
    // look goes through here again, and nothing more may be sent.
    if (!owned) {
        giveBackTheScreen(screen, terminal, holder);
    }
    screen.leave(false);
    screen.endPass(true);
}

const std::string firstPaint =
    joined(autowrapOff, clearAll, placement(5, 10), hideCursor, std::string_view("12:00"));
const std::string timeLine = joined(placement(5, 10), std::string_view("12:00"));
// The time stands twice: the look paints the screen whole from what is remembered of it, then the
// pass after the look writes its own line again.
const std::string paintedAgain = joined(autowrapOff, clearAll, placement(5, 10),
                                        std::string_view("12:00"), hideCursor, timeLine);
const std::string givenBack = joined(showCursor, autowrapOn);

TEST(TerminalFollowing, DrawsOnlyWhileTheProgramHoldsTheTerminalAndGivesItBackToTheShellOnce) {
    const Look program{Holder::program};
    const Look shell{Holder::shell};
    const Look another{Holder::another};
    const Look nobody{Holder::nobody};
    // Regained from the shell, for example: the first look and pass send firstPaint, the shell's
    // look sends givenBack and its pass nothing, the third look and pass send paintedAgain, and
    // the end sends givenBack once more, with the size asked twice. When resized to 12 columns,
    // text from column 10 has room for three characters, so "12:00" shows as "12:".
    const Case cases[] = {
        {"held throughout",
         {program, program},
         Holder::program,
         false,
         firstPaint + timeLine + givenBack,
         1},
        {"another job: nothing sent, nothing given back",
         {program, another, another},
         Holder::another,
         false,
         firstPaint,
         1},
        {"a terminal the session lost: nothing sent",
         {program, nobody},
         Holder::nobody,
         false,
         firstPaint,
         1},
        {"the shell: given back once",
         {program, shell, shell},
         Holder::shell,
         false,
         firstPaint + givenBack,
         1},
        {"another job, then the shell: given back once the shell has it",
         {program, another, shell, shell},
         Holder::shell,
         false,
         firstPaint + givenBack,
         1},
        {"another job to the end, the shell at the end: given back then",
         {program, another},
         Holder::shell,
         false,
         firstPaint + givenBack,
         1},
        {"the shell where background output stops: never given back",
         {program, shell, shell},
         Holder::shell,
         true,
         firstPaint,
         1},
        {"regained from the shell: painted whole, owed again",
         {program, shell, program},
         Holder::program,
         false,
         firstPaint + givenBack + paintedAgain + givenBack,
         2},
        {"regained from another job: painted whole",
         {program, another, program},
         Holder::program,
         false,
         firstPaint + paintedAgain + givenBack,
         2},
        {"continued in the foreground: painted whole",
         {program, {Holder::program, true}},
         Holder::program,
         false,
         firstPaint + paintedAgain + givenBack,
         2},
        {"resized: painted whole at the new size",
         {program, {Holder::program, false, true, {10, 12}}},
         Holder::program,
         false,
         joined(firstPaint, autowrapOff, clearAll, placement(5, 10), std::string_view("12:"),
                hideCursor, placement(5, 10), std::string_view("12:"), givenBack),
         2},
        {"resized out of the foreground: not asked, nothing sent",
         {program, {Holder::another, false, true}},
         Holder::another,
         false,
         firstPaint,
         1},
    };
    for (const Case& c : cases) {
        TestPipe pipe;
        ASSERT_GE(pipe.writeEnd, 0);
        FoundTerminal terminal;
        terminal.fd = pipe.writeEnd;
        TerminalScreen screen;
        screen.attach(terminal.fd, true);
        Keyboard keyboard;  // no keyboard found: the screen alone follows
        stopsOutputNow = c.stopsBackgroundOutput;
        sizeQuestions = 0;
        // Starting as not owned makes the first look count as gaining the terminal, which accounts
        // for the one size question that even the shortest case expects.
        bool owned = false;
        bool first = true;
        for (const Look& look : c.looks) {
            sizeNow = look.size;
            owned = followTheTerminal(screen, keyboard, terminal, owned,
                                      {look.holder, look.continued, look.resized});
            // The pass runs even when the terminal is not held: that is how the test shows that
            // drawing then sends nothing.
            pass(screen, first);
            first = false;
        }
        end(screen, terminal, owned, c.atTheEnd);
        EXPECT_EQ(pipe.readAll(), c.expected) << c.name;
        EXPECT_EQ(sizeQuestions, c.sizeQuestions) << c.name;
    }
}

}  // namespace
}  // namespace console::posix
