#include "console/clock_panel.h"

#include <cstddef>

#include "console/console.h"
#include "text_time/maker_block.h"

namespace console {
namespace {

constexpr auto rightHandColumn = static_cast<int16_t>(79 - text_time::makerBlock[0].size());

int16_t nextColumn(int16_t lastColumn) {
    return (lastColumn < 1 || rightHandColumn <= lastColumn) ? int16_t{1} : rightHandColumn;
}

}  // namespace

ClockPanel::ClockPanel(std::string_view title, NextRow nextRow)
    : title_(title), nextRow_(nextRow) {}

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
    column_ = nextColumn(column_);
    SCRCLEAR();
    writeAt(0, title_);
    writeAt(2, text_time::makerBlock[0]);
    for (std::size_t line = 1; line < text_time::makerBlock.size(); ++line) {
        writeAt(static_cast<int16_t>(line + 3), text_time::makerBlock[line]);
    }
}

void ClockPanel::writeAt(int16_t rowOffset, std::string_view text) const {
    SCRPLACE(static_cast<int16_t>(row_ + rowOffset), column_, 0);
    STDWRITE(std::string(text));
}

}  // namespace console
