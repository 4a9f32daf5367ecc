/*
 * Runs a table of texts through appendVisiblePart and checks both results of each call: the bytes
 * appended and the place left behind.
 */
#include "console/terminal_rules/screen_clip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::appendVisiblePart;
using console::ScreenPlace;
using console::TerminalSize;

struct ClipCase {
    const char* what;
    std::string text;
    ScreenPlace from;
    TerminalSize size;
    std::string shown;
    ScreenPlace after;
};

TEST(ScreenClip, ShowsTheTopLeftPartOfTheScreenWithoutWrapOrScroll) {
    // In the second case columns 36 to 40 take "12:00", and the three bytes cut off still count,
    // so the column ends at 36 + 8 = 44. Where the line end is left out, the row still goes from
    // 12 to 14. The 85 bytes on the wide terminal end at column 86, since nothing wraps.
    const ClipCase cases[] = {
        {"whole on an 80 by 25 terminal",
         "ZEPHRA Ver 1.0\r\n\r\n",
         {1, 1},
         {25, 80},
         "ZEPHRA Ver 1.0\r\n\r\n",
         {3, 1}},
        {"cut at the last column", "12:00:00", {12, 36}, {12, 40}, "12:00", {12, 44}},
        {"right of the last column", "12:00:00", {1, 41}, {12, 40}, "", {1, 49}},
        {"below the last row", "12:00:00", {13, 1}, {12, 40}, "", {13, 9}},
        {"the line end on the last row is left out",
         "line\r\nnext\r\n",
         {12, 1},
         {12, 40},
         "line\r",
         {14, 1}},
        {"each line cut, the line ends kept",
         "abcdef\r\nghijkl\r\n",
         {1, 1},
         {8, 3},
         "abc\r\nghi\r\n",
         {3, 1}},
        {"a wider, taller terminal shows the 80 by 25 screen",
         std::string(85, 'x'),
         {25, 1},
         {50, 132},
         std::string(80, 'x'),
         {25, 86}},
        {"nothing of an empty text", "", {5, 5}, {25, 80}, "", {5, 5}},
    };
    for (const ClipCase& c : cases) {
        ScreenPlace at = c.from;
        // The text already there shows that the call appends and does not overwrite.
        std::string shown = "before:";
        appendVisiblePart(shown, c.text, at, c.size);
        EXPECT_EQ(shown, "before:" + c.shown) << c.what;
        EXPECT_EQ(at.row, c.after.row) << c.what;
        EXPECT_EQ(at.column, c.after.column) << c.what;
    }
}

}  // namespace
