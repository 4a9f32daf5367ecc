#include "console/posix/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace {

using console::OutputKind;
using console::posix::OutputSink;

// A pipe whose write end never waits, as the terminal's own descriptor never does.
struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;

    Pipe() {
        int ends[2];
        if (::pipe(ends) == 0) {
            readEnd = ends[0];
            writeEnd = ends[1];
            ::fcntl(writeEnd, F_SETFL, ::fcntl(writeEnd, F_GETFL) | O_NONBLOCK);
            ::fcntl(readEnd, F_SETFL, ::fcntl(readEnd, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pipe() {
        ::close(readEnd);
        ::close(writeEnd);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    std::string readAll() const {
        std::string bytes;
        char buffer[4096];
        for (ssize_t count; (count = ::read(readEnd, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
        return bytes;
    }

    // How many bytes the pipe takes while nobody reads it.
    std::size_t capacity() const {
        const std::string block(4096, 'x');
        std::size_t taken = 0;
        for (std::size_t size : {std::size_t{4096}, std::size_t{1}}) {
            for (ssize_t count; (count = ::write(writeEnd, block.data(), size)) > 0;) {
                taken += static_cast<std::size_t>(count);
            }
        }
        readAll();
        return taken;
    }
};

// A paint cut short by a full output goes on where it was cut, even when time lines that come
// later overflow the queue: a paint's escape sequence is never cut in two.
TEST(OutputSink, ThePieceThatBeganToGoOutIsKeptWhenTheQueueOverflowsLater) {
    Pipe pipe;
    ASSERT_GE(pipe.writeEnd, 0);
    const std::size_t capacity = pipe.capacity();
    std::string paint;
    while (paint.size() < capacity + 900) {
        paint += "\x1b[11;41H";
    }
    OutputSink sink;
    sink.open(pipe.writeEnd, OutputSink::Way::ownDescriptor);
    sink.pending() = paint;
    sink.endPiece(OutputKind::timeLine);  // as the most droppable kind
    ASSERT_FALSE(sink.drained()) << "the pipe took the whole piece";
    for (int pass = 0; pass < 1000; ++pass) {  // far past the queue's bound
        sink.pending() = "10:00:00";
        sink.endPiece(OutputKind::timeLine);
    }

    std::string received;
    while (!sink.drained()) {
        received += pipe.readAll();
        ASSERT_TRUE(sink.writeWhatGoes());
    }
    received += pipe.readAll();
    ASSERT_GE(received.size(), paint.size());
    EXPECT_EQ(received.substr(0, paint.size()), paint);
    const std::string timeLines = received.substr(paint.size());
    EXPECT_FALSE(timeLines.empty());
    EXPECT_EQ(timeLines.size() % 8, 0u);
    EXPECT_EQ(timeLines.find_first_not_of("10:0"), std::string::npos);
}

}  // namespace
