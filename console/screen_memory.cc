/*
 * Keeps the texts last written, one for each starting place: text that follows without a new
 * placement extends the last one.
 */
#include "console/screen_memory.h"

#include <algorithm>

namespace console {

void ScreenMemory::cleared() {
    texts_.clear();
    placed(1, 1);
}

void ScreenMemory::placed(int16_t row, int16_t column) {
    placedRow_ = row;
    placedColumn_ = column;
    placedSinceText_ = true;
}

void ScreenMemory::wrote(std::string_view text) {
    if (!placedSinceText_ && !texts_.empty()) {
        texts_.back().text += text;
        return;
    }
    // A text written again at its place moves to the end, keeping the list in writing order.
    std::erase_if(texts_, [this](const Text& earlier) {
        return earlier.row == placedRow_ && earlier.column == placedColumn_;
    });
    texts_.push_back({placedRow_, placedColumn_, std::string(text)});
    placedSinceText_ = false;
}

}  // namespace console
