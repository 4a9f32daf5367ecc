// MORVANTE's two closing screens; each ends the program with exit code 0.
#pragma once

namespace morvante {

// Writes the help screen (texts.h): the title, the maker block and the help lines.
[[noreturn]] void showHelpScreen();

// Writes the end screen (texts.h): the title and the maker block.
[[noreturn]] void showEndScreen();

}  // namespace morvante
