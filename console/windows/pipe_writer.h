// Standard output of the Windows build when it is a pipe, which a reader may leave full
// (`zephra.exe ... | more` that nobody pages): what a pass writes goes into the bounded output
// queue (output_queue.h) as one piece, and a writer thread of its own takes the queue's bytes and
// writes them, so that a full pipe holds up that thread only, never the wait.
//
// Windows has no way to ask whether a write to a pipe would block without changing the pipe for
// every process that shares it (PIPE_NOWAIT): the write quota that NtQueryInformationFile gives
// reads 0 both for a full pipe and for an empty one whose reader waits in ReadFile, which is what
// `more` and `find` do.
#pragma once

#include <windows.h>

#include <cstddef>

#include "console/output_queue.h"

namespace console::windows {

class PipeWriter {
  public:
    // Starts the writer thread on `pipe`; false when it cannot be started.
    bool start(HANDLE pipe);

    // Adds the bytes of one pass, or of the closing screen, as one piece.
    void add(const char* bytes, std::size_t count, OutputKind kind);

    // Waits at most `milliseconds` for everything added to be written.
    void drain(DWORD milliseconds);

  private:
    static DWORD WINAPI run(void* writer);
    void writeForever();

    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    CRITICAL_SECTION lock_{};
    HANDLE work_ = nullptr;     // auto-reset: the queue has bytes for the thread
    HANDLE drained_ = nullptr;  // manual-reset: nothing waits and nothing is being written
    OutputQueue queue_{queueBound};

    // About half an hour of waiting: sixty time lines and one panel a minute, and several screens
    // more; a reader that comes back then finds the newest of it.
    static constexpr std::size_t queueBound = 16 * 1024;
};

}  // namespace console::windows
