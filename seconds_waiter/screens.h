// MORVANTE's two closing screens; each ends the program with exit code 0.
#pragma once

namespace morvante {

// Title, maker block and help lines from row 1; the cursor shown at row 22.
[[noreturn]] void showHelpScreen();

// Title and maker block from row 2; the cursor shown at row 12.
[[noreturn]] void showEndScreen();

}  // namespace morvante
