/*
 * Builds each line with its line ends before its single STDWRITE call; a screen is then a clear,
 * one write for each line and a cursor placement before and after.
 */
#include "console/line_writer.h"

#include <string>

#include "console/console.h"

namespace console {

void writeLine(std::string_view line, int carriageReturnLineFeeds) {
    std::string text(line);
    // A count of 0 or less adds nothing.
    for (int i = 0; i < carriageReturnLineFeeds; ++i) {
        text += "\r\n";
    }
    STDWRITE(text);
}

void writeScreenLines(std::span<const ScreenLine> lines, ScreenRows rows) {
    SCRCLEAR();
    SCRPLACE(rows.firstRow, 1, 0);
    for (const ScreenLine& line : lines) {
        writeLine(line.text, line.lineEnds);
    }
    SCRPLACE(rows.cursorRow, 1, 1);
}

}  // namespace console
