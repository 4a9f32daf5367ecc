// What the program draws on the Windows console, through the console's own functions (no escape
// sequences).
//
// The screen is the console window: rows and columns count from its top-left corner as it stood
// at start, or at the last resize. Clearing blanks the whole window, as ESC [2J blanks a
// terminal. A window of another size than 80 by 25 shows the top-left part of the 80 by 25 screen
// (screen_clip.h): when standard output is the console, each text is cut to what lands inside
// the window, and each of its lines is put into the screen buffer at its own place
// (WriteConsoleOutputCharacter), so that nothing is written outside the window and nothing
// wraps or scrolls, whatever the console's output modes. Until the program first clears or
// places, its texts go out at the cursor as any console program's do (the version line).
//
// Once a pass the window's size is compared with the one drawn on; a window of a new size is
// blanked and painted whole from the memory of what the screen shows (screen_memory.h).
//
// A hidden cursor is moved only when it is shown again, and at the end, where it is left where
// the 80 by 25 screen has it (at the last placement, or after the last text), inside the window;
// the cursor shape found at start is put back then, once the screen was used. Without a console
// screen, the screen operations do nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen_size.h"
#include "console/terminal_rules/screen_clip.h"
#include "console/terminal_rules/screen_memory.h"

namespace console::windows {

class ConsoleScreen {
  public:
    void open(HANDLE output);
    // Standard output is this console: its texts are shown here, through write.
    bool showsTexts() const { return showsTexts_; }

    void clear();
    void place(int16_t row, int16_t column, bool visible);
    void write(std::string_view text);
    // Once a pass: a window of a new size is painted again whole, at that size.
    void followWindow();
    void putBackCursor();

  private:
    bool present() const;
    void blankWindow(WORD attributes);
    void paintAgain(WORD attributes);
    void writeVisiblePart(std::string_view text, ScreenPlace& at);
    void writeThrough(std::string_view text);
    COORD windowCell(ScreenPlace place) const;
    void cursorMoved();
    void moveCursor();
    void showCursor(bool visible);

    HANDLE buffer_ = INVALID_HANDLE_VALUE;
    bool showsTexts_ = false;
    COORD origin_{0, 0};  // row 1, column 1 in the screen buffer
    TerminalSize window_{screenRows, screenColumns};
    ScreenMemory memory_;
    ScreenPlace cursor_{1, 1};  // where the 80 by 25 screen has the cursor
    std::string visible_;       // the part of a line that the window shows
    CONSOLE_CURSOR_INFO cursorAtStart_{};
    bool cursorShown_ = true;
    bool cursorOutOfPlace_ = false;  // the console's cursor is not where cursor_ says
    bool used_ = false;
};

}  // namespace console::windows
