#include "console/windows/pipe_writer.h"

#include <string>
#include <string_view>

#include "console/windows/internal.h"

namespace console::windows {

bool PipeWriter::start(HANDLE pipe) {
    pipe_ = pipe;
    queue_.reserve();
    InitializeCriticalSection(&lock_);
    work_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // Starts signalled: with nothing added, drain returns at once.
    drained_ = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    if (work_ == nullptr || drained_ == nullptr) {
        return false;
    }
    // The thread keeps this pointer, so the object must stay in place while it runs.
    HANDLE thread = CreateThread(nullptr, 0, run, this, 0, nullptr);
    if (thread == nullptr) {
        return false;
    }
    CloseHandle(thread);
    return true;
}

void PipeWriter::add(const char* bytes, std::size_t count, OutputKind kind) {
    if (count == 0) {
        return;
    }
    EnterCriticalSection(&lock_);
    queue_.add(std::string_view(bytes, count), kind);
    if (!queue_.empty()) {
        ResetEvent(drained_);
        SetEvent(work_);
    }
    LeaveCriticalSection(&lock_);
}

void PipeWriter::drain(DWORD milliseconds) {
    WaitForSingleObject(drained_, milliseconds);
}

DWORD WINAPI PipeWriter::run(void* writer) {
    static_cast<PipeWriter*>(writer)->writeForever();
    return 0;
}

// Takes all that waits out of the queue, which then counts it as gone out (it is never dropped
// after that), and writes it; a pipe that cannot be written any more takes nothing again.
void PipeWriter::writeForever() {
    std::string taken;
    bool broken = false;
    for (;;) {
        WaitForSingleObject(work_, INFINITE);
        for (;;) {
            EnterCriticalSection(&lock_);
            taken.assign(queue_.waiting());
            queue_.wentOut(taken.size());
            if (taken.empty()) {
                SetEvent(drained_);
                LeaveCriticalSection(&lock_);
                break;
            }
            LeaveCriticalSection(&lock_);
            broken = broken || !writeWhole(pipe_, taken);
        }
    }
}

}  // namespace console::windows
