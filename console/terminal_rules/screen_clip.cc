/*
 * Walks a text byte by byte, moving the caller's place as the 80 by 25 screen would and appending
 * only the bytes that land inside both that screen and the terminal. The place moves on even for
 * bytes left out, so the next call can go on from it.
 */
#include "console/terminal_rules/screen_clip.h"

#include <algorithm>

#include "console/screen_size.h"

namespace console {
namespace {

constexpr int16_t farthest = 32767;  // where a run-away text stops counting

// Stays at 32767 instead of overflowing into a negative place.
int16_t oneOn(int16_t value) {
    return value < farthest ? static_cast<int16_t>(value + 1) : farthest;
}

}  // namespace

void appendVisiblePart(std::string& shown, std::string_view text, ScreenPlace& at,
                       TerminalSize size) {
    const int16_t rows = std::min(size.rows, screenRows);
    const int16_t columns = std::min(size.columns, screenColumns);
    for (const char byte : text) {
        const bool rowShown = at.row >= 1 && at.row <= rows;
        if (byte == '\r') {
            at.column = 1;
            if (rowShown) {
                shown += byte;
            }
        } else if (byte == '\n') {
            at.row = oneOn(at.row);
            // rowShown still holds the row before the move: from row 12 of 12 the line feed is
            // dropped.
            if (rowShown && at.row <= rows) {
                shown += byte;
            }
        } else if (static_cast<unsigned char>(byte) < 32) {
            if (rowShown && at.column <= columns) {
                shown += byte;  // takes no column
            }
        } else {
            if (rowShown && at.column >= 1 && at.column <= columns) {
                shown += byte;
            }
            at.column = oneOn(at.column);
        }
    }
}

}  // namespace console
