// One output the program writes to on POSIX (the terminal, or a standard output that is not the
// terminal), written so that it never holds up a pass: what it cannot take now waits in a bounded
// queue (output_queue.h).
//
// A pass collects its bytes in `pending` and hands them to the queue as one piece when it ends,
// so that each change of the screen goes out in one write. How the bytes are written depends on
// what the output is:
//   ownDescriptor  a descriptor of the program's own, opened non-blocking (the terminal): a write
//                  takes what fits and never waits.
//   shared         a descriptor that others may share, so it must not be made non-blocking: a
//                  pipe, FIFO or socket, or a terminal on standard output that is not the one
//                  the program draws on. A write of at most PIPE_BUF bytes after poll reports
//                  room. One case remains: another writer that fills the pipe between the poll
//                  and the write holds that write up until the reader takes bytes.
//   plain          a regular file or another device, which takes every byte at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/output_queue.h"

namespace console::posix {

class OutputSink {
  public:
    enum class Way : uint8_t { ownDescriptor, shared, plain };

    OutputSink();

    void open(int fd, Way way);
    int fd() const { return fd_; }

    // The bytes of the pass under way.
    std::string& pending() { return pending_; }
    // Ends the piece of the pass: its bytes go out straight away when nothing waits before them,
    // and what the output cannot take now joins the queue.
    void endPiece(OutputKind kind);
    // Drops what the pass collected and what waits in the queue.
    void dropAll();
    bool drained() const { return queue_.empty(); }
    // Whether the queue dropped a piece since the last call.
    bool takeDroppedNote() { return queue_.takeDroppedNote(); }

    // Writes what the output takes now; false once it has failed for good.
    bool writeWhatGoes();
    // Whether a poll for room can tell when more will go.
    bool pollable() const { return way_ != Way::plain; }

  private:
    // What the output takes of `bytes` now; nothing once it has failed for good.
    std::optional<std::size_t> writeSome(std::string_view bytes);

    int fd_ = -1;
    Way way_ = Way::plain;
    std::string pending_;
    OutputQueue queue_;
};

// The way a standard output that the program did not open itself is written.
OutputSink::Way wayToWrite(int fd);

// Writes what the outputs still hold for at most `nanoseconds`, waiting for room in between.
void drainWithin(OutputSink& first, OutputSink& second, int64_t nanoseconds);

}  // namespace console::posix
