#include "console/posix/output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "console/posix/test_pipe.h"

namespace {

using console::OutputKind;
using console::posix::OutputSink;

using Pipe = console::posix::TestPipe;

// How many bytes the pipe takes while nobody reads it.
std::size_t capacityOf(const Pipe& pipe) {
    const std::size_t taken = pipe.fill();
    pipe.readAll();
    return taken;
}

// A paint cut short by a full output goes on where it was cut, even when time lines that come
// later overflow the queue: a paint's escape sequence is never cut in two.
TEST(OutputSink, ThePieceThatBeganToGoOutIsKeptWhenTheQueueOverflowsLater) {
    Pipe pipe;
    ASSERT_GE(pipe.writeEnd, 0);
    const std::size_t capacity = capacityOf(pipe);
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
