// What the program draws on the Windows console, through the console's own functions (no escape
// sequences). Rows and columns count from the top left of the console window as it stood at
// start. The cursor shape found at start is put back at the end, once the screen was used.
// Without a console screen, the screen operations do nothing.
#pragma once

#include <windows.h>

#include <cstdint>

namespace console::windows {

class ConsoleScreen {
  public:
    void open(HANDLE output);

    void clear();
    void place(int16_t row, int16_t column, bool visible);
    void putBackCursor();

  private:
    bool present() const;
    void showCursor(bool visible);

    HANDLE buffer_ = INVALID_HANDLE_VALUE;
    COORD origin_{0, 0};  // row 1, column 1 in the screen buffer
    CONSOLE_CURSOR_INFO cursorAtStart_{};
    bool cursorShown_ = true;
    bool used_ = false;
};

}  // namespace console::windows
