// Standard output on Windows, when it is not the console (whose texts the screen shows, screen.h).
// A pipe is written by a thread of its own (pipe_writer.h), one piece a pass, so that a pipe
// nobody reads never holds up the wait; a file or a device is written at once.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "console/output_queue.h"
#include "console/windows/pipe_writer.h"

namespace console::windows {

class StandardOutput {
  public:
    void open(HANDLE output);
    HANDLE handle() const { return output_; }

    void write(const char* bytes, std::size_t count);
    // Ends the piece of the pass; `cleared`: the pass cleared the screen.
    void endPass(bool cleared);
    // Hands over the closing screen, and gives a pipe's reader at most a second for it.
    void close();

  private:
    HANDLE output_ = INVALID_HANDLE_VALUE;
    bool pipe_ = false;
    PipeWriter pipeWriter_;
    std::string pass_;  // what the pass has written so far, when the output is a pipe
};

}  // namespace console::windows
