// What a terminal of another size shows of the programs' 80 by 25 screen: its top-left part, with
// nothing wrapped and nothing scrolled, every character where the 80 by 25 screen has it. The
// terminal's autowrap is off while the programs draw; beyond that, a text is cut at the last
// column, and what would fall below the last row (a line end there included) is left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// A place on the 80 by 25 screen, 1-based.
struct ScreenPlace {
    int16_t row;
    int16_t column;
};

struct TerminalSize {
    int16_t rows;
    int16_t columns;
};

// Appends to `shown` the bytes of `text` that land inside a terminal of `size` when written from
// `at`; `at` moves on as the text moves the cursor on the 80 by 25 screen (a carriage return to
// column 1, a line feed one row down, every other byte of 32 and above one column on).
void appendVisiblePart(std::string& shown, std::string_view text, ScreenPlace& at,
                       TerminalSize size);

}  // namespace console
