// The clock panel both programs keep on the screen while they wait: the title, the maker block
// and the time line. It is drawn in full, at the next place of its cycle, on the first update
// and whenever the minute changes; in between only the eight characters of the time line are
// rewritten. The cursor stays hidden throughout.
//
//   row r       title
//   row r + 2   maker block line 1
//   rows r + 4 .. r + 9   maker block lines 2 to 7
//   row r + 11  the clock text
//
// The column alternates between 1 and the right-hand column, 79 minus the length of maker line
// 1, so that line ends in column 78. The program hands over its title and maker block (seven
// lines); how the row moves on is the program's own rule.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

class ClockPanel {
  public:
    // Gives the row of the next full draw from the row of the last one (0 before the first).
    using NextRow = int16_t (*)(int16_t lastRow);

    using MakerBlock = std::array<std::string_view, 7>;

    // The panel keeps copies of the views it is given; the characters they show are the
    // program's own and must outlive the panel.
    ClockPanel(std::string_view title, const MakerBlock& makerBlock, NextRow nextRow);

    void update(int16_t minute, const std::string& clockText);

  private:
    void drawInFull();
    void writeAt(int16_t rowOffset, std::string_view text) const;

    std::string_view title_;
    MakerBlock makerBlock_;
    int16_t rightHandColumn_;
    NextRow nextRow_;
    bool drawn_ = false;
    int16_t lastDrawnMinute_ = 0;
    int16_t row_ = 0;
    int16_t column_ = 0;
};

}  // namespace console
