// The terminal's screen against a pipe: the bytes it sends as it paints, loses and regains the
// terminal, follows a resize and gives back the cursor and autowrap, and what a full output keeps.
#include "console/posix/screen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "console/posix/screen_test_support.h"

namespace console::posix {
namespace {

// Rows come first and columns second, the same order as in the {10, 12} of the resize case.
constexpr TerminalSize fullScreen{25, 80};

// The first pass on a terminal the program has from the start: the screen cleared, the time at
// row 5, column 10 and the cursor hidden.
void firstPaint(TerminalScreen& screen) {
    // A new screen does not own the terminal yet (owned_ starts false), and out of the foreground
    // the pass would reach the screen memory alone.
    screen.own(true);
    screen.paintAgain(fullScreen);
    // firstPaintBytes holds a single clearAll, so this clear and the repaint asked for just above
    // must come to one erase.
    screen.clear();
    screen.place(5, 10, false);
    screen.write("12:00");
    screen.endPass(false);
}

// A later pass that rewrites the time.
void nextTime(TerminalScreen& screen) {
    screen.place(5, 10, false);
    screen.write("12:01");
    screen.endPass(false);
}

void end(TerminalScreen& screen, bool ownLine) {
    // leave() comes before endPass() so that what it sends belongs to the piece that the closing
    // pass ends.
    screen.leave(ownLine);
    screen.endPass(true);
}

// The cursor is hidden before the text because place() sends its state along with the placement.
// In paintedAgain, which is replayed from the screen memory, the texts come first and the cursor
// last.
const std::string firstPaintBytes =
    joined(autowrapOff, clearAll, placement(5, 10), hideCursor, std::string_view("12:00"));
const std::string nextTimeBytes = joined(placement(5, 10), std::string_view("12:01"));
const std::string givenBack = joined(showCursor, autowrapOn);
// The whole screen painted again from what it shows after the first paint.
const std::string paintedAgain =
    joined(autowrapOff, clearAll, placement(5, 10), std::string_view("12:00"), hideCursor);

// The script is a plain function pointer, so the lambdas below cannot capture anything and act
// only on the screen they are given.
struct Case {
    const char* name;
    bool placesTheCursor;
    void (*script)(TerminalScreen&);
    std::string expected;
};

TEST(TerminalScreen, SendsWhatEachChangeOfTheTerminalAsks) {
    const Case cases[] = {
        {"the first paint takes autowrap and the cursor", true, firstPaint, firstPaintBytes},
        {"a later pass sends neither again", true,
         [](TerminalScreen& s) {
             firstPaint(s);
             nextTime(s);
         },
         firstPaintBytes + nextTimeBytes},
        {"a cursor shown is shown once", true,
         [](TerminalScreen& s) {
             s.own(true);
             s.clear();
             s.place(3, 1, true);
             // The cursor is already shown by the place() before, so this one adds a bare
             // placement.
             s.place(3, 2, true);
             s.endPass(false);
         },
         joined(autowrapOff, clearAll, placement(3, 1), showCursor, placement(3, 2))},
        {"the end gives back the hidden cursor and autowrap", true,
         [](TerminalScreen& s) {
             firstPaint(s);
             end(s, false);
         },
         firstPaintBytes + givenBack},
        {"the end on a line of its own, below the lowest row shown", true,
         [](TerminalScreen& s) {
             firstPaint(s);
             // The time on row 5 is the lowest text, so the cursor goes to 5,1 and the line feed
             // takes it to row 6; on a terminal's last row the same line feed would scroll.
             end(s, true);
         },
         joined(firstPaintBytes, placement(5, 1), std::string_view("\r\n"), givenBack)},
        {"a cursor left shown owes only autowrap", true,
         [](TerminalScreen& s) {
             s.own(true);
             s.clear();
             s.place(3, 1, true);
             end(s, false);
         },
         joined(autowrapOff, clearAll, placement(3, 1), showCursor, autowrapOn)},
        {"out of the foreground nothing is sent, and the changes go back once", true,
         [](TerminalScreen& s) {
             firstPaint(s);
             s.own(false);
             nextTime(s);
             s.giveBack();
             // The first call settled the debt, so this one and the end after it must add no byte.
             s.giveBack();
             end(s, true);
         },
         firstPaintBytes + givenBack},
        {"regained: the whole screen as it is now, autowrap and the cursor taken again", true,
         [](TerminalScreen& s) {
             firstPaint(s);
             s.own(false);
             // Row 7 is written while the terminal is lost and reaches it only through the
             // repaint, after row 5.
             s.place(7, 1, false);
             s.write("later");
             s.endPass(false);
             s.own(true);
             s.paintAgain(fullScreen);
             s.endPass(false);
         },
         joined(firstPaintBytes, autowrapOff, clearAll, placement(5, 10), std::string_view("12:00"),
                placement(7, 1), std::string_view("later"), hideCursor)},
        {"given back, regained: owed again at the end", true,
         [](TerminalScreen& s) {
             firstPaint(s);
             s.own(false);
             // This settles what was owed, but the repaint after own(true) hides the cursor and
             // turns autowrap off anew, so the end owes both a second time.
             s.giveBack();
             s.own(true);
             s.paintAgain(fullScreen);
             s.endPass(false);
             end(s, false);
         },
         firstPaintBytes + givenBack + paintedAgain + givenBack},
        {"changes forgotten out of the foreground are owed again once regained", true,
         [](TerminalScreen& s) {
             firstPaint(s);
             s.own(false);
             // Unlike giveBack(), this sends nothing: no givenBack stands between the first paint
             // and the repaint.
             s.forgetChanges();
             s.own(true);
             s.paintAgain(fullScreen);
             s.endPass(false);
             end(s, false);
         },
         firstPaintBytes + paintedAgain + givenBack},
        {"the end out of the foreground sends nothing", true,
         [](TerminalScreen& s) {
             firstPaint(s);
             s.own(false);
             // The cursor is still hidden by the program here, yet leave() stays silent even with
             // a line of its own asked for: out of the foreground only giveBack() writes.
             end(s, true);
         },
         firstPaintBytes},
        {"a resize paints the top-left part again, cut at the last column", true,
         [](TerminalScreen& s) {
             firstPaint(s);
             s.place(20, 1, false);
             s.write("bottom");
             s.endPass(false);
             // Ten rows by twelve columns: "12:00" starts at column 10, so columns 10 to 12 take
             // "12:" and the rest is cut. "bottom" on row 20 is not shown, which makes row 5 the
             // lowest row again for the end.
             s.paintAgain({10, 12});
             s.endPass(false);
             end(s, true);
         },
         joined(firstPaintBytes, placement(20, 1), std::string_view("bottom"), autowrapOff,
                clearAll, placement(5, 10), std::string_view("12:"), placement(20, 1), hideCursor,
                placement(5, 1), std::string_view("\r\n"), givenBack)},
        {"a terminal that cannot place the cursor: each text on a line of its own", false,
         [](TerminalScreen& s) {
             firstPaint(s);
             nextTime(s);
             // The last text already ends its line, so asking for an own line must not add an
             // empty one.
             end(s, true);
         },
         "12:00\r\n12:01\r\n"},
    };
    for (const Case& c : cases) {
        TestPipe pipe;
        ASSERT_GE(pipe.writeEnd, 0);
        TerminalScreen screen;
        screen.attach(pipe.writeEnd, c.placesTheCursor);
        c.script(screen);
        EXPECT_EQ(pipe.readAll(), c.expected) << c.name;
    }
}

// What arrives once a terminal that had no room at all (the pipe full) takes bytes again.
std::string afterTheStall(TestPipe& pipe, TerminalScreen& screen, std::size_t stalled) {
    std::string received;
    for (int round = 0; round < 100; ++round) {
        // Reading comes before the check, so the bytes of the last writeWhatGoes() are collected
        // before the loop ends. The limit on rounds turns an output that never drains into a
        // failure instead of a hang.
        received += pipe.readAll();
        if (screen.output().drained()) {
            break;
        }
        screen.output().writeWhatGoes();
    }
    EXPECT_TRUE(screen.output().drained());
    EXPECT_EQ(received.substr(0, stalled), std::string(stalled, 'x'));
    // substr() throws when its start lies past the end, which would happen if fewer bytes than the
    // filler came back.
    return received.size() > stalled ? received.substr(stalled) : std::string();
}

struct StalledCase {
    const char* name;
    void (*whileFull)(TerminalScreen&);
    std::string afterwards;
};

TEST(TerminalScreen, AFullTerminalGetsWhatWaitedOnceItDrainsButNothingFromAfterItWasLost) {
    const StalledCase cases[] = {
        {"a time waits and goes out whole", nextTime, nextTimeBytes},
        {"the end waits and goes out whole", [](TerminalScreen& s) { end(s, false); }, givenBack},
        {"regained while full: the paint waits",
         [](TerminalScreen& s) {
             s.own(false);
             s.own(true);
             s.paintAgain(fullScreen);
             s.endPass(false);
         },
         paintedAgain},
        {"lost: what waited is dropped",
         [](TerminalScreen& s) {
             nextTime(s);
             // The time queued just before has not left yet, and losing the terminal must discard
             // it: the shell may be drawing there by now.
             s.own(false);
         },
         ""},
        {"given back while full: dropped, and not sent again at the end",
         [](TerminalScreen& s) {
             s.own(false);
             // The full pipe takes nothing from this single attempt, and the changes count as
             // given back all the same, so the end finds nothing owed.
             s.giveBack();
             end(s, true);
         },
         ""},
    };
    for (const StalledCase& c : cases) {
        TestPipe pipe;
        ASSERT_GE(pipe.writeEnd, 0);
        TerminalScreen screen;
        screen.attach(pipe.writeEnd, true);
        firstPaint(screen);
        ASSERT_EQ(pipe.readAll(), firstPaintBytes);
        // The pipe was emptied just above, so the filler is all it holds and its length marks
        // exactly where later bytes start.
        const std::size_t stalled = pipe.fill();
        c.whileFull(screen);
        EXPECT_EQ(afterTheStall(pipe, screen, stalled), c.afterwards) << c.name;
    }
}

// The time line of one pass, as the pass writes it: four digits of its own.
std::string timeOfPass(int pass) {
    // Adding 10000 keeps the leading zeros: pass 7 gives 10007, then "0007". The fixed width, good
    // up to 9999, lets the test count the kept times by dividing.
    return std::to_string(10000 + pass).substr(1);
}

// Far more passes than the queue holds, while the terminal takes nothing: the paint they follow
// is kept and the oldest of them dropped; once it drains, the screen is painted whole.
TEST(TerminalScreen, AFullTerminalKeepsThePaintDropsTheOldestTimesAndIsPaintedWholeOnceDrained) {
    TestPipe pipe;
    ASSERT_GE(pipe.writeEnd, 0);
    TerminalScreen screen;
    screen.attach(pipe.writeEnd, true);
    firstPaint(screen);
    pipe.readAll();
    const std::size_t stalled = pipe.fill();
    // This clear makes the first waiting piece a paint, the one that must survive while the times
    // after it are dropped.
    screen.clear();
    screen.place(5, 10, false);
    screen.write("12:00");
    screen.endPass(false);
    constexpr int passes = 1000;
    for (int pass = 0; pass < passes; ++pass) {
        screen.place(5, 10, false);
        screen.write(timeOfPass(pass));
        screen.endPass(false);
    }
    // Only the filler arrives: emptying the pipe moves no queued byte until the screen writes
    // again.
    EXPECT_EQ(pipe.readAll(), std::string(stalled, 'x'));
    screen.place(5, 10, false);
    screen.write(timeOfPass(passes));
    screen.endPass(false);  // what waited goes out; the paint follows in the same pass
    const std::string received = pipe.readAll();
    EXPECT_TRUE(screen.output().drained());

    const std::string paint = joined(clearAll, placement(5, 10), std::string_view("12:00"));
    // The last time appears twice, once as the pass's own piece and once inside the whole repaint,
    // which also sends autowrap and the cursor state again.
    const std::string last = joined(placement(5, 10), timeOfPass(passes), autowrapOff, clearAll,
                                    placement(5, 10), timeOfPass(passes), hideCursor);
    ASSERT_GE(received.size(), paint.size() + last.size());
    EXPECT_EQ(received.substr(0, paint.size()), paint);
    EXPECT_EQ(received.substr(received.size() - last.size()), last);
    const std::string kept =
        received.substr(paint.size(), received.size() - paint.size() - last.size());
    // A placement at 5,10 takes 7 bytes and the digits 4, so each kept time is 11 bytes; a
    // remainder would mean that a piece was cut.
    const std::size_t timeSize = placement(5, 10).size() + 4;
    ASSERT_EQ(kept.size() % timeSize, 0u);
    // If 400 times were kept, the first would be that of pass 600. The loop below then requires
    // every pass from there on, in order, so only the oldest can be missing.
    const int first = passes - static_cast<int>(kept.size() / timeSize);
    EXPECT_GT(first, 0) << "nothing was dropped";
    EXPECT_LT(first, passes) << "no time was kept";
    std::string expected;
    for (int pass = first; pass < passes; ++pass) {
        expected += joined(placement(5, 10), timeOfPass(pass));
    }
    EXPECT_EQ(kept, expected);
}

}  // namespace
}  // namespace console::posix
