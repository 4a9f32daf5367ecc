// Writing fixed screens: a line and its line ends are joined first and written with one
// STDWRITE call; a screen is a table of such lines.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace console {

struct ScreenLine {
    std::string_view text;
    int16_t lineEnds;  // carriage return and line feed pairs joined to the text
};

void writeLine(std::string_view line, int carriageReturnLineFeeds);

// Clears the screen, writes the lines from row `firstRow`, column 1 with the cursor hidden, and
// leaves the cursor shown at row `cursorRow`, column 1.
void writeScreen(std::span<const ScreenLine> lines, int16_t firstRow, int16_t cursorRow);

// Each text on a line of its own, the last one followed by `lastLineEnds` line ends.
template <std::size_t count>
constexpr std::array<ScreenLine, count> oneLineEach(
    const std::array<std::string_view, count>& texts, int16_t lastLineEnds) {
    std::array<ScreenLine, count> lines{};
    for (std::size_t i = 0; i < count; ++i) {
        lines[i] = {texts[i], i + 1 < count ? int16_t{1} : lastLineEnds};
    }
    return lines;
}

// The parts one after the other, as one table.
template <std::size_t... counts>
constexpr std::array<ScreenLine, (counts + ...)> joinedLines(
    const std::array<ScreenLine, counts>&... parts) {
    std::array<ScreenLine, (counts + ...)> lines{};
    auto next = lines.begin();
    ((next = std::copy(parts.begin(), parts.end(), next)), ...);
    return lines;
}

}  // namespace console
