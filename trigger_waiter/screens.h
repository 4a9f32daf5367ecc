// ZEPHRA's two closing screens; each ends the program.
#pragma once

#include <cstdint>

namespace zephra {

// Clears the screen, writes the title, the maker block and the help lines from row 1, leaves the
// cursor shown at row 21, column 1, and ends with exit code 0.
[[noreturn]] void showHelpScreen();

// Clears the screen, writes "ERRORLEVEL set to " and the number text of `fired` at row 2, with
// one write, leaves the cursor shown at row 3 and ends with `fired` as exit code.
[[noreturn]] void showFiredMessage(int16_t fired);

}  // namespace zephra
