// The fixed texts of ZEPHRA and its screens as tables of lines with their rows. The help lines
// keep their double blanks after full stops and "Ex:".
#pragma once

#include <array>
#include <string_view>

#include "console/line_writer.h"
#include "text_time/maker_block.h"

namespace zephra {

inline constexpr std::string_view title = "ZEPHRA Ver 1.0";

// Followed by the number text of the trigger that fired.
inline constexpr std::string_view firedMessage = "ERRORLEVEL set to ";

inline constexpr std::array<console::ScreenLine, 8> helpLines{{
    {"ZEPHRA waits until the system clock reaches a time provided on the command", 1},
    {"line at execution.  Up to six (6) time triggers may be provided.  The", 1},
    {"DOS ERRORLEVEL is set by ZEPHRA on exit to 0 - 6 to allow a batch file", 1},
    {"to determine which time trigger caused ZEPHRA to EXIT.  ZEPHRA sets", 1},
    {"ERRORLEVEL to 0 if NO TIME TRIGGER IS PROVIDED or if the ESCape KEY is", 1},
    {"pressed.", 2},
    {"ZEPHRA should be executed with VALID MILITARY TIME parrameters on the", 1},
    {"command line (Ex:  ZEPHRA 00:00:00 03:30:10 12:00:05).", 2},
}};

inline constexpr std::array<console::ScreenLine, 1> titleLine{{{title, 2}}};

inline constexpr console::ScreenTable helpScreen{
    console::joinedLines(titleLine, console::oneLineEach(text_time::makerBlock, 2), helpLines),
    {.firstRow = 1, .cursorRow = 21}};

// The fired message and the number text after it, as one line without a line end.
constexpr console::ScreenTable<1> firedScreen(std::string_view message) {
    return {{{{message, 0}}}, {.firstRow = 2, .cursorRow = 3}};
}

}  // namespace zephra
