/*
 * Keeps one current place, row_ and column_, which a full draw moves on before it clears the
 * screen and writes the fixed lines. The time text then goes out on every update through writeAt,
 * which adds its row offset to that same place, so the place must be set before anything is
 * written.
 */
#include "console/clock_panel.h"

#include <cstddef>

#include "console/console.h"
#include "console/screen_size.h"

namespace console {
namespace {

// Where maker line 1, the panel's widest, ends at the right-hand column: one column short of the
// screen's last.
constexpr int16_t panelsLastColumn = screenColumns - 2;

}  // namespace

ClockPanel::ClockPanel(std::string_view title, const MakerBlock& makerBlock, NextRow nextRow)
    : title_(title),
      makerBlock_(makerBlock),
      rightHandColumn_(static_cast<int16_t>(panelsLastColumn + 1 - makerBlock[0].size())),
      nextRow_(nextRow) {}

void ClockPanel::update(int16_t minute, const std::string& clockText) {
    if (!drawn_ || minute != lastDrawnMinute_) {
        drawn_ = true;
        lastDrawnMinute_ = minute;
        drawInFull();
    }
    writeAt(11, clockText);
}

void ClockPanel::drawInFull() {
    row_ = nextRow_(row_);
    // column_ starts at 0, so the first draw takes column 1. With a first maker line of 30
    // characters the right-hand column is 49, and the draws go 1, 49, 1.
    column_ = (column_ < 1 || rightHandColumn_ <= column_) ? int16_t{1} : rightHandColumn_;
    SCRCLEAR();
    writeAt(0, title_);
    writeAt(2, makerBlock_[0]);
    for (std::size_t line = 1; line < makerBlock_.size(); ++line) {
        writeAt(static_cast<int16_t>(line + 3), makerBlock_[line]);
    }
}

void ClockPanel::writeAt(int16_t rowOffset, std::string_view text) const {
    SCRPLACE(static_cast<int16_t>(row_ + rowOffset), column_, 0);
    STDWRITE(text);
}

}  // namespace console
