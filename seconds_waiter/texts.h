// The fixed texts of MORVANTE and its screens as tables of lines with their rows. Help line 4
// keeps its two blanks after "Ex:" and after "30".
#pragma once

#include <array>
#include <string_view>

#include "console/line_writer.h"
#include "text_time/maker_block.h"

namespace morvante {

inline constexpr std::string_view title = "MORVANTE Ver 1.0";

inline constexpr std::array<console::ScreenLine, 4> helpLines{{
    {"MORVANTE sits in a loop and waits a number of seconds provided on the", 1},
    {"command line at execution.", 2},
    {"MORVANTE is executed with the number of seconds to kill on the command line.", 1},
    {"(Ex:  MORVANTE 30  - will kill 30 seconds!).", 1},
}};

inline constexpr std::array<console::ScreenLine, 1> titleLine{{{title, 2}}};

inline constexpr console::ScreenTable helpScreen{
    console::joinedLines(titleLine, console::oneLineEach(text_time::makerBlock, 3), helpLines),
    {.firstRow = 1, .cursorRow = 22}};

inline constexpr console::ScreenTable endScreen{
    console::joinedLines(titleLine, console::oneLineEach(text_time::makerBlock, 1)),
    {.firstRow = 2, .cursorRow = 12}};

}  // namespace morvante
