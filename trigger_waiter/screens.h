// ZEPHRA's two closing screens; each ends the program.
#pragma once

#include <cstdint>

namespace zephra {

// Writes the help screen (texts.h): the title, the maker block and the help lines; ends with exit
// code 0.
[[noreturn]] void showHelpScreen();

// Writes the fired screen (texts.h): "ERRORLEVEL set to " and the number text of `fired`, with
// one write; ends with `fired` as exit code.
[[noreturn]] void showFiredMessage(int16_t fired);

}  // namespace zephra
