/*
 * Records each text with the place it was written from, so that the screen can be replayed in
 * writing order.
 */
#include "console/terminal_rules/screen_memory.h"

#include <algorithm>

namespace console {

void ScreenMemory::cleared() {
    count_ = 0;
    placed(1, 1);
}

void ScreenMemory::placed(int16_t row, int16_t column) {
    placedRow_ = row;
    placedColumn_ = column;
    placedSinceText_ = true;
}

void ScreenMemory::wrote(std::string_view text) {
    if (!placedSinceText_ && count_ > 0) {
        texts_[count_ - 1].text += text;
        return;
    }
    placedSinceText_ = false;
    const auto shown = texts_.begin() + static_cast<std::ptrdiff_t>(count_);
    const auto earlier = std::find_if(texts_.begin(), shown, [this](const Text& t) {
        return t.row == placedRow_ && t.column == placedColumn_;
    });
    if (earlier != shown) {
        // With texts A, B, C and a new one at A's place, the rotation gives B, C, A, and the last
        // slot then takes the new text.
        std::rotate(earlier, earlier + 1, shown);  // the replacement is the latest text
        (shown - 1)->text.assign(text);
        return;
    }
    if (count_ == texts_.size()) {
        texts_.emplace_back();
    }
    // The slot may still hold a text from before the last clear, so every field is set.
    Text& next = texts_[count_++];
    next.row = placedRow_;
    next.column = placedColumn_;
    next.text.assign(text);
}

}  // namespace console
