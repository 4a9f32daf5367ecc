// Writing fixed screens: a line and its line ends are joined first and written with one
// STDWRITE call; a screen is a table of such lines with the rows it takes.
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

// The first line of a screen is written from `firstRow`, column 1, and the cursor is left shown at
// `cursorRow`, column 1.
struct ScreenRows {
    int16_t firstRow;
    int16_t cursorRow;
};

// A fixed screen: its lines in the order they are written, and its rows.
template <std::size_t count>
struct ScreenTable {
    std::array<ScreenLine, count> lines;
    ScreenRows rows;
};
template <std::size_t count>
ScreenTable(std::array<ScreenLine, count>, ScreenRows) -> ScreenTable<count>;

void writeLine(std::string_view line, int carriageReturnLineFeeds);

// The work of writeScreen, for a table of any length.
void writeScreenLines(std::span<const ScreenLine> lines, ScreenRows rows);

// Clears the screen, writes the lines from the first row with the cursor hidden, and leaves the
// cursor shown at the cursor row.
template <std::size_t count>
void writeScreen(const ScreenTable<count>& screen) {
    writeScreenLines(screen.lines, screen.rows);
}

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
