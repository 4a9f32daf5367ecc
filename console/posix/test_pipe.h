// A pipe standing in for a terminal or an output in the backend's tests: its write end never
// waits, as the terminal's own descriptor never does, and it can be filled so that an output finds
// no room at all.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace console::posix {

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
