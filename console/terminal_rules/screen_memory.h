// What a program has shown on the screen since it was last cleared, so that the screen can be
// painted again after others wrote on it (the shell, while the program was stopped). Its storage
// is kept from one screen to the next, so that a screen like the last one costs no allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace console {

class ScreenMemory {
  public:
    struct Text {
        int16_t row;
        int16_t column;
        std::string text;
    };

    void cleared();
    void placed(int16_t row, int16_t column);
    // A text written at the place of an earlier one replaces it; texts written one after the
    // other without a placement between them are one text.
    void wrote(std::string_view text);

    // The texts in the order they were written, the latest last.
    std::span<const Text> texts() const { return {texts_.data(), count_}; }
    // Whether the cursor was placed after the last text, and so stands at placedRow/Column.
    bool placedSinceText() const { return placedSinceText_; }
    int16_t placedRow() const { return placedRow_; }
    int16_t placedColumn() const { return placedColumn_; }

  private:
    std::vector<Text> texts_;  // the first count_ are on the screen; the rest keep their room
    std::size_t count_ = 0;
    int16_t placedRow_ = 1;
    int16_t placedColumn_ = 1;
    bool placedSinceText_ = true;
};

}  // namespace console
