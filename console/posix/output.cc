/*
 * Sends a piece straight to its descriptor while nothing is queued, and otherwise puts it behind
 * what waits, so that bytes keep their order. The writing is done in writeSome, which returns a
 * count, possibly zero, from an output that is merely full and nullopt from one that has failed. A
 * sink has to be opened first: until then its descriptor is -1 and a write counts as failed.
 * drainWithin serves two sinks in turn until neither has anything left to send or the time is up.
 */
#include "console/posix/output.h"

#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "console/posix/clock.h"
#include "console/time_units.h"

namespace console::posix {
namespace {

// About twenty full paints of the panel, or an hour of time lines on their own.
constexpr std::size_t queueBound = 4096;
constexpr std::size_t pendingRoom = 2048;

// Room in a pipe, or a pipe whose reader has gone, which the write then finds out.
bool roomNow(int fd) {
    pollfd output{fd, POLLOUT, 0};
    return ::poll(&output, 1, 0) > 0;
}

}  // namespace

OutputSink::OutputSink() : queue_(queueBound) {}

void OutputSink::open(int fd, Way way) {
    fd_ = fd;
    way_ = way;
    pending_.reserve(pendingRoom);
    queue_.reserve();
}

void OutputSink::endPiece(OutputKind kind) {
    if (pending_.empty() || !queue_.empty()) {
        queue_.add(pending_, kind);
        pending_.clear();
        writeWhatGoes();
        return;
    }
    // Nothing waits before it: the piece goes out straight away, and only what the output could
    // not take joins the queue.
    const std::optional<std::size_t> written = writeSome(pending_);
    if (written && *written < pending_.size()) {
        // The last argument tells the queue that the piece has begun to go out: if 4096 of 5000
        // bytes went, the other 904 must follow or an escape sequence could be cut in two.
        queue_.add(std::string_view(pending_).substr(*written), kind, *written > 0);
    }
    pending_.clear();
}

void OutputSink::dropAll() {
    pending_.clear();
    queue_.clear();
}

std::optional<std::size_t> OutputSink::writeSome(std::string_view bytes) {
    if (fd_ < 0) {
        return std::nullopt;
    }
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        std::size_t count = bytes.size() - sent;
        if (way_ == Way::shared) {
            if (!roomNow(fd_)) {
                break;
            }
            // With a PIPE_BUF of 4096, 10000 bytes go as 4096, 4096 and 1808, with a fresh look
            // for room before each.
            count = std::min<std::size_t>(count, PIPE_BUF);
        }
        const ssize_t written = ::write(fd_, bytes.data() + sent, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        if (written <= 0) {
            return std::nullopt;  // a closed pipe, a full disk: nothing more will go
        }
        sent += static_cast<std::size_t>(written);
    }
    return sent;
}

bool OutputSink::writeWhatGoes() {
    if (queue_.empty()) {
        return fd_ >= 0;
    }
    const std::optional<std::size_t> written = writeSome(queue_.waiting());
    if (!written) {
        queue_.clear();
        return false;
    }
    queue_.wentOut(*written);
    return true;
}

OutputSink::Way wayToWrite(int fd) {
    struct stat output {};
    if (::fstat(fd, &output) != 0) {
        return OutputSink::Way::plain;
    }
    // A character device that is no terminal, such as the null device, is written the plain way.
    const bool terminal = S_ISCHR(output.st_mode) && ::isatty(fd);
    const bool shared = S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode) || terminal;
    return shared ? OutputSink::Way::shared : OutputSink::Way::plain;
}

void drainWithin(OutputSink& first, OutputSink& second, int64_t nanoseconds) {
    const int64_t deadline = monotonicNanoseconds() + nanoseconds;
    for (;;) {
        const bool firstLeft = first.writeWhatGoes() && !first.drained();
        const bool secondLeft = second.writeWhatGoes() && !second.drained();
        const int64_t left = deadline - monotonicNanoseconds();
        if ((!firstLeft && !secondLeft) || left <= 0) {
            return;
        }
        // poll skips a descriptor of -1. A drained output that has room would otherwise end each
        // wait at once and keep the loop spinning.
        pollfd room[2] = {{firstLeft && first.pollable() ? first.fd() : -1, POLLOUT, 0},
                          {secondLeft && second.pollable() ? second.fd() : -1, POLLOUT, 0}};
        const auto milliseconds = static_cast<int>(millisecondsRoundedUp(left));
        // Only a timeout ends the drain here; after an interrupted poll the loop goes round with
        // the time left worked out anew.
        if (::poll(room, 2, milliseconds) == 0) {
            return;
        }
    }
}

}  // namespace console::posix
