// What the tests of the terminal's screen share: a pipe standing in for the terminal, whose write
// end never waits, as the terminal's own descriptor never does, and which can be filled so that
// an output finds no room at all; and the sequences the screen sends (screen.h lists them).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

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

// The parts one after the other.
template <typename... Parts>
std::string joined(const Parts&... parts) {
    std::string bytes;
    (bytes.append(parts), ...);
    return bytes;
}

struct TestPipe {
    int readEnd = -1;
    int writeEnd = -1;

    TestPipe() {
        int ends[2];
        if (::pipe(ends) == 0) {
            readEnd = ends[0];
            writeEnd = ends[1];
            ::fcntl(writeEnd, F_SETFL, ::fcntl(writeEnd, F_GETFL) | O_NONBLOCK);
            ::fcntl(readEnd, F_SETFL, ::fcntl(readEnd, F_GETFL) | O_NONBLOCK);
        }
    }
    ~TestPipe() {
        ::close(readEnd);
        ::close(writeEnd);
    }
    TestPipe(const TestPipe&) = delete;
    TestPipe& operator=(const TestPipe&) = delete;

    std::string readAll() const {
        std::string bytes;
        char buffer[4096];
        for (ssize_t count; (count = ::read(readEnd, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
        return bytes;
    }

    // Fills the pipe to its last byte with 'x'; returns how many it took.
    std::size_t fill() const {
        const std::string block(4096, 'x');
        std::size_t taken = 0;
        for (std::size_t size : {std::size_t{4096}, std::size_t{1}}) {
            for (ssize_t count; (count = ::write(writeEnd, block.data(), size)) > 0;) {
                taken += static_cast<std::size_t>(count);
            }
        }
        return taken;
    }
};

}  // namespace console::posix
