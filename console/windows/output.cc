#include "console/windows/output.h"

#include "console/windows/console.h"

namespace console::windows {

void StandardOutput::open(HANDLE output) {
    output_ = output;
    pipe_ = isHandle(output) && GetFileType(output) == FILE_TYPE_PIPE && pipeWriter_.start(output);
}

void StandardOutput::write(const char* bytes, std::size_t count) {
    if (pipe_) {
        pass_.append(bytes, count);
        return;
    }
    while (count > 0) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(count < 0x10000 ? count : 0x10000);
        if (!WriteFile(output_, bytes, chunk, &written, nullptr) || written == 0) {
            return;
        }
        bytes += written;
        count -= written;
    }
}

void StandardOutput::endPass(bool cleared) {
    if (pipe_) {
        pipeWriter_.add(pass_.data(), pass_.size(), passOutputKind(false, cleared));
        pass_.clear();
    }
}

void StandardOutput::close() {
    if (!pipe_) {
        return;
    }
    // What came after the last rest is the closing screen; a reader that takes nothing gets a
    // second for it, and the run ends all the same.
    pipeWriter_.add(pass_.data(), pass_.size(), OutputKind::closing);
    pass_.clear();
    constexpr DWORD drainMilliseconds = 1000;
    pipeWriter_.drain(drainMilliseconds);
}

}  // namespace console::windows
