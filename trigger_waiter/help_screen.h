#pragma once

namespace zephra {

// Clears the screen, writes the title, the maker block and the help lines from row 1, leaves the
// cursor shown at row 21, column 1, and ends with exit code 0.
[[noreturn]] void showHelpScreen();

}  // namespace zephra
