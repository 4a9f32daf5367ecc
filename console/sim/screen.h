// An 80 by 25 text screen as a person sees it: characters, cursor position and visibility.
#pragma once

#include <array>
#include <string>

#include "console/screen_size.h"

namespace console::sim {

class Screen {
  public:
    static constexpr int rows = screenRows;
    static constexpr int columns = screenColumns;

    Screen();

    void clear();
    void place(int row, int column, bool visible);
    // Display output at the cursor: carriage return, line feed, wrap at the right edge and
    // scrolling at the bottom, every other byte shown as it is.
    void show(const std::string& bytes);

    // Sets a whole row as it stands, without moving the cursor.
    void setRow(int row, const std::string& text);

    // Row 1..25 with its trailing blanks cut.
    std::string row(int row) const;
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    bool cursorVisible() const { return cursorVisible_; }

  private:
    void newLine();

    std::array<std::string, rows> cells_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    bool cursorVisible_ = true;
};

}  // namespace console::sim
