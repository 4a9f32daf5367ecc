/*
 * Models the screen as rows held at exactly 80 characters, with the cursor counted from 1 and the
 * cells from 0.
 */
#include "console/sim/screen.h"

#include <cstddef>

namespace console::sim {

Screen::Screen() {
    clear();
}

void Screen::clear() {
    cells_.fill(std::string(columns, ' '));
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void Screen::place(int row, int column, bool visible) {
    cursorRow_ = row;
    cursorColumn_ = column;
    cursorVisible_ = visible;
}

void Screen::newLine() {
    if (cursorRow_ < rows) {
        ++cursorRow_;
        return;
    }
    // On the bottom row the cursor stays and the rows move up by one, so the top row is lost.
    for (std::size_t r = 1; r < cells_.size(); ++r) {
        cells_[r - 1] = cells_[r];
    }
    cells_.back() = std::string(columns, ' ');
}

void Screen::show(const std::string& bytes) {
    for (char c : bytes) {
        if (c == '\r') {
            cursorColumn_ = 1;
        } else if (c == '\n') {
            // The column is kept; only a carriage return goes back to column 1.
            newLine();
        } else if (cursorRow_ >= 1 && cursorRow_ <= rows && cursorColumn_ >= 1 &&
                   cursorColumn_ <= columns) {
            cells_[static_cast<std::size_t>(cursorRow_ - 1)]
                  [static_cast<std::size_t>(cursorColumn_ - 1)] = c;
            // Wraps at once: a character put at 25,80 scrolls the screen and leaves the cursor at
            // 25,1.
            if (++cursorColumn_ > columns) {
                cursorColumn_ = 1;
                newLine();
            }
        }
    }
}

void Screen::setRow(int row, const std::string& text) {
    std::string& cells = cells_[static_cast<std::size_t>(row - 1)];
    cells = text.substr(0, columns);
    cells.resize(columns, ' ');
}

std::string Screen::row(int row) const {
    std::string text = cells_[static_cast<std::size_t>(row - 1)];
    // For a blank row find_last_not_of gives npos, and npos + 1 is 0, so everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace console::sim
