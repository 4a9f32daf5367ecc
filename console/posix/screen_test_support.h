// What the tests of the terminal's screen share: the pipe standing in for the terminal
// (test_pipe.h), and the sequences the screen sends (screen.h lists them).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/posix/test_pipe.h"

namespace console::posix {

inline constexpr std::string_view clearAll = "\x1b[H\x1b[2J";
inline constexpr std::string_view hideCursor = "\x1b[?25l";
inline constexpr std::string_view showCursor = "\x1b[?25h";
inline constexpr std::string_view autowrapOff = "\x1b[?7l";
inline constexpr std::string_view autowrapOn = "\x1b[?7h";

// CUP: the cursor to `row`, `column`.
inline std::string placement(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// The pieces one after the other.
template <typename... Pieces>
std::string joined(const Pieces&... pieces) {
    std::string bytes;
    (bytes.append(pieces), ...);
    return bytes;
}

}  // namespace console::posix
