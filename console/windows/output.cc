#include "console/windows/output.h"

#include "console/windows/console.h"
#include "console/windows/internal.h"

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
    writeWhole(output_, {bytes, count});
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
