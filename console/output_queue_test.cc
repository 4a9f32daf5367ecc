/*
 * Each case feeds pieces of known length to a queue with a small bound and compares the exact
 * bytes waiting, so that both their order and the choice of what was dropped show. Steps within a
 * case share one queue and build on what earlier steps left, so their order matters.
 */
#include "console/output_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::OutputKind;
using console::OutputQueue;

TEST(OutputQueue, KeepsThePiecesInOrderAndGivesBackWhatDidNotGoOut) {
    OutputQueue queue(64);
    queue.add("paint;", OutputKind::paint);
    queue.add("12:00:00;", OutputKind::timeLine);
    EXPECT_EQ(queue.waiting(), "paint;12:00:00;");
    queue.wentOut(3);
    EXPECT_EQ(queue.waiting(), "nt;12:00:00;");
    // Twelve bytes cross a piece boundary: the 3 left of the first piece and all 9 of the second.
    queue.wentOut(12);
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.takeDroppedNote());
}

TEST(OutputQueue, AtItsBoundDropsTheOldestTimeLinesFirstThenPaints) {
    // Each row starts from what the row before left. Adding PPPP to P1t3P2 makes 10 bytes against
    // a bound of 6: t3 goes first (8), then P1 (6), although P1 is older.
    const struct {
        const char* name;
        const char* bytes;
        OutputKind kind;
        const char* waitingAfter;
    } steps[] = {
        {"fills", "P1", OutputKind::paint, "P1"},
        {"fills", "t1", OutputKind::timeLine, "P1t1"},
        {"fills", "t2", OutputKind::timeLine, "P1t1t2"},
        {"the oldest time line goes", "t3", OutputKind::timeLine, "P1t2t3"},
        {"time lines before paints", "P2", OutputKind::paint, "P1t3P2"},
        {"then the oldest paint", "PPPP", OutputKind::paint, "P2PPPP"},
        {"a closing piece is kept past the bound", "CLOSE", OutputKind::closing, "CLOSE"},
        {"and keeps its place", "t4", OutputKind::timeLine, "CLOSE"},
    };
    OutputQueue queue(6);
    for (const auto& step : steps) {
        queue.add(step.bytes, step.kind);
        EXPECT_EQ(queue.waiting(), step.waitingAfter) << step.name << ", adding " << step.bytes;
    }
    EXPECT_TRUE(queue.takeDroppedNote());
    // Asking for the note also resets it.
    EXPECT_FALSE(queue.takeDroppedNote());
}

TEST(OutputQueue, APieceThatHasBegunToGoOutIsNeverCutAndNeverDropped) {
    OutputQueue queue(8);
    // Eight bytes, exactly the bound; with 2 out, 6 remain, and 3 more would make 9.
    queue.add("\x1b[1;1Hab", OutputKind::timeLine);
    queue.wentOut(2);  // the escape sequence half out
    queue.add("cde", OutputKind::timeLine);
    EXPECT_EQ(queue.waiting(), "1;1Hab") << "the new time line is dropped, not the started one";
    EXPECT_TRUE(queue.takeDroppedNote());
    queue.wentOut(6);
    queue.add("cde", OutputKind::timeLine);
    EXPECT_EQ(queue.waiting(), "cde");

    // What is left of a piece that went out in part when it was written straight away.
    OutputQueue rest(4);
    rest.add("1;1Hab", OutputKind::timeLine, true);
    EXPECT_EQ(rest.waiting(), "1;1Hab") << "kept past the bound";
    rest.add("cd", OutputKind::timeLine);
    EXPECT_EQ(rest.waiting(), "1;1Hab") << "the new time line is dropped, not the begun one";
    rest.wentOut(6);
    rest.add("cd", OutputKind::timeLine);
    rest.add("ef", OutputKind::timeLine);
    // cd and ef fill the 4 bytes; gh would make 6, so the oldest, cd, goes.
    rest.add("gh", OutputKind::timeLine);
    EXPECT_EQ(rest.waiting(), "efgh") << "pieces after it may be dropped again";
}

TEST(OutputQueue, ClearDropsEverythingAndAPieceLargerThanTheBoundIsDroppedItself) {
    OutputQueue queue(4);
    queue.add("abc", OutputKind::paint);
    queue.wentOut(1);
    queue.clear();
    EXPECT_TRUE(queue.empty());
    // Seven bytes against a bound of 4: even in an empty queue the paint goes, while a closing
    // piece of the same length stays.
    queue.add("toolong", OutputKind::paint);
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(queue.takeDroppedNote());
    queue.add("toolong", OutputKind::closing);
    EXPECT_EQ(queue.waiting(), "toolong");
}

}  // namespace
