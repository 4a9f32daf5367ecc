#include "console/windows/screen.h"

#include <algorithm>

#include "console/windows/console.h"
#include "console/windows/internal.h"

namespace console::windows {
namespace {

// The window's edges are inclusive, hence the added 1: Top 0 and Bottom 24 are 25 rows.
TerminalSize windowSize(const SMALL_RECT& window) {
    return {static_cast<int16_t>(window.Bottom - window.Top + 1),
            static_cast<int16_t>(window.Right - window.Left + 1)};
}

bool isLineEnd(char byte) {
    return byte == '\r' || byte == '\n';
}

}  // namespace

void ConsoleScreen::open(HANDLE output) {
    buffer_ = openScreenBuffer(output);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!present() || !GetConsoleScreenBufferInfo(buffer_, &info) ||
        !GetConsoleCursorInfo(buffer_, &cursorAtStart_)) {
        // Makes present() false, so that clear, place, followWindow and putBackCursor leave the
        // console alone.
        buffer_ = INVALID_HANDLE_VALUE;
        return;
    }
    // With output redirected, buffer_ is a CONOUT$ handle of its own and this is false: clear and
    // place still act on the console, while the texts go to the redirected output.
    showsTexts_ = buffer_ == output;
    origin_ = {info.srWindow.Left, info.srWindow.Top};
    window_ = windowSize(info.srWindow);
    cursorShown_ = cursorAtStart_.bVisible != FALSE;
}

bool ConsoleScreen::present() const {
    return isHandle(buffer_);
}

void ConsoleScreen::clear() {
    used_ = true;
    memory_.cleared();
    cursor_ = {1, 1};
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!present() || !GetConsoleScreenBufferInfo(buffer_, &info)) {
        return;
    }
    blankWindow(info.wAttributes);
    cursorMoved();
}

void ConsoleScreen::place(int16_t row, int16_t column, bool visible) {
    used_ = true;
    memory_.placed(row, column);
    cursor_ = {row, column};
    if (!present()) {
        return;
    }
    // The cursor is moved before it is shown, so it does not appear at its old place first.
    if (visible) {
        moveCursor();
    } else {
        cursorOutOfPlace_ = true;
    }
    showCursor(visible);
}

void ConsoleScreen::write(std::string_view text) {
    if (!used_) {
        writeThrough(text);
        return;
    }
    memory_.wrote(text);
    writeVisiblePart(text, cursor_);
    cursorMoved();
}

void ConsoleScreen::followWindow() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!present() || !GetConsoleScreenBufferInfo(buffer_, &info)) {
        return;
    }
    const TerminalSize now = windowSize(info.srWindow);
    // Only a change of size counts; a window that merely scrolled within the buffer returns here
    // with origin_ unchanged.
    if (now.rows == window_.rows && now.columns == window_.columns) {
        return;
    }
    origin_ = {info.srWindow.Left, info.srWindow.Top};
    window_ = now;
    if (used_) {
        paintAgain(info.wAttributes);
    }
}

void ConsoleScreen::putBackCursor() {
    if (!present() || !used_) {
        return;
    }
    // A hidden cursor was not moved along with the texts, so it is moved now; what the shell
    // writes next starts from there.
    if (cursorOutOfPlace_) {
        moveCursor();
    }
    SetConsoleCursorInfo(buffer_, &cursorAtStart_);
}

void ConsoleScreen::blankWindow(WORD attributes) {
    // Filled row by row, because the buffer can be wider than the window and one long fill would
    // run into the cells beside it.
    for (SHORT row = 0; row < window_.rows; ++row) {
        const COORD from{origin_.X, static_cast<SHORT>(origin_.Y + row)};
        const auto width = static_cast<DWORD>(window_.columns);
        DWORD done = 0;
        FillConsoleOutputCharacterA(buffer_, ' ', width, from, &done);
        FillConsoleOutputAttribute(buffer_, attributes, width, from, &done);
    }
}

void ConsoleScreen::paintAgain(WORD attributes) {
    blankWindow(attributes);
    for (const ScreenMemory::Text& text : memory_.texts()) {
        // A copy of the place, so that repainting leaves cursor_ where the programs put it. The
        // texts come oldest first, so where two overlap the later one stays on top.
        ScreenPlace at{text.row, text.column};
        writeVisiblePart(text.text, at);
    }
    cursorMoved();
}

// Line by line: the console is never handed a line end, which would move its cursor to the
// buffer's left edge, and a line's characters go into their cells without moving the cursor.
void ConsoleScreen::writeVisiblePart(std::string_view text, ScreenPlace& at) {
    while (!text.empty()) {
        const std::size_t lineEnd = text.find_first_of("\r\n");
        // Each piece ends with its first line end, so it lies on one row: "ab\r\ncd" goes as
        // "ab\r", "\n" and "cd".
        const std::size_t length = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        const ScreenPlace from = at;
        visible_.clear();
        appendVisiblePart(visible_, text.substr(0, length), at, window_);
        // The line end was needed only to move `at`; a piece holds at most one, at its end.
        if (!visible_.empty() && isLineEnd(visible_.back())) {
            visible_.pop_back();
        }
        if (!visible_.empty()) {
            DWORD done = 0;
            WriteConsoleOutputCharacterA(buffer_, visible_.data(),
                                         static_cast<DWORD>(visible_.size()), windowCell(from),
                                         &done);
        }
        text.remove_prefix(length);
    }
}

void ConsoleScreen::writeThrough(std::string_view text) {
    writeWhole(buffer_, text);
}

// The cell of a place on the 80 by 25 screen; a place beyond the window, at its nearest edge.
COORD ConsoleScreen::windowCell(ScreenPlace place) const {
    const auto row = std::clamp<int16_t>(place.row, 1, window_.rows);
    const auto column = std::clamp<int16_t>(place.column, 1, window_.columns);
    // With the window's corner at X 0, Y 100, row 3 and column 5 give the cell X 4, Y 102.
    return {static_cast<SHORT>(origin_.X + column - 1), static_cast<SHORT>(origin_.Y + row - 1)};
}

// A shown cursor goes where the screen has it at once; a hidden one when it is shown again.
void ConsoleScreen::cursorMoved() {
    if (cursorShown_) {
        moveCursor();
    } else {
        cursorOutOfPlace_ = true;
    }
}

void ConsoleScreen::moveCursor() {
    SetConsoleCursorPosition(buffer_, windowCell(cursor_));
    cursorOutOfPlace_ = false;
}

void ConsoleScreen::showCursor(bool visible) {
    if (visible == cursorShown_) {
        return;
    }
    // Starts from the cursor found at start, so its size is kept and only its visibility changes.
    CONSOLE_CURSOR_INFO shape = cursorAtStart_;
    shape.bVisible = visible ? TRUE : FALSE;
    SetConsoleCursorInfo(buffer_, &shape);
    cursorShown_ = visible;
}

}  // namespace console::windows
