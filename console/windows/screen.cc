#include "console/windows/screen.h"

#include "console/screen_size.h"
#include "console/windows/console.h"

namespace console::windows {

void ConsoleScreen::open(HANDLE output) {
    buffer_ = openScreenBuffer(output);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!present() || !GetConsoleScreenBufferInfo(buffer_, &info) ||
        !GetConsoleCursorInfo(buffer_, &cursorAtStart_)) {
        buffer_ = INVALID_HANDLE_VALUE;
        return;
    }
    origin_ = {info.srWindow.Left, info.srWindow.Top};
    cursorShown_ = cursorAtStart_.bVisible != FALSE;
}

bool ConsoleScreen::present() const {
    return isHandle(buffer_);
}

void ConsoleScreen::clear() {
    used_ = true;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!present() || !GetConsoleScreenBufferInfo(buffer_, &info)) {
        return;
    }
    for (SHORT row = 0; row < screenRows; ++row) {
        const COORD from{origin_.X, static_cast<SHORT>(origin_.Y + row)};
        DWORD done = 0;
        FillConsoleOutputCharacterA(buffer_, ' ', screenColumns, from, &done);
        FillConsoleOutputAttribute(buffer_, info.wAttributes, screenColumns, from, &done);
    }
    SetConsoleCursorPosition(buffer_, origin_);
}

void ConsoleScreen::place(int16_t row, int16_t column, bool visible) {
    used_ = true;
    if (!present()) {
        return;
    }
    const COORD at{static_cast<SHORT>(origin_.X + column - 1),
                   static_cast<SHORT>(origin_.Y + row - 1)};
    SetConsoleCursorPosition(buffer_, at);
    showCursor(visible);
}

void ConsoleScreen::putBackCursor() {
    if (present() && used_) {
        SetConsoleCursorInfo(buffer_, &cursorAtStart_);
    }
}

void ConsoleScreen::showCursor(bool visible) {
    if (visible == cursorShown_) {
        return;
    }
    CONSOLE_CURSOR_INFO shape = cursorAtStart_;
    shape.bVisible = visible ? TRUE : FALSE;
    SetConsoleCursorInfo(buffer_, &shape);
    cursorShown_ = visible;
}

}  // namespace console::windows
