// Resting on a monotonic timer descriptor: a poll timeout may be served up to a thousandth late,
// a timer is served on time.
#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>

#include "console/clock_rest.h"
#include "console/posix_rest.h"

namespace console::platform {
namespace {

// Made on first use; -1 when there is none.
int wakeTimer() {
    static const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    return timer;
}

timespec asTimespec(int64_t nanoseconds) {
    return {static_cast<time_t>(nanoseconds / nanosecondsPerSecond),
            static_cast<long>(nanoseconds % nanosecondsPerSecond)};
}

}  // namespace

// A timer ends the rest at its instant: every rest is one to the instant.
bool restFor(int64_t nanoseconds, int keyFd, const sigset_t* signalMask, bool) {
    pollfd waitFor[2] = {{wakeTimer(), POLLIN, 0}, {keyFd, POLLIN, 0}};
    const nfds_t count = keyFd >= 0 ? 2 : 1;
    const timespec timeout = asTimespec(nanoseconds > 0 ? nanoseconds : 0);
    // A timer set to 0 would be disarmed, not expired.
    const itimerspec alarm{{0, 0}, timeout};
    if (nanoseconds <= 0 || waitFor[0].fd < 0 ||
        ::timerfd_settime(waitFor[0].fd, 0, &alarm, nullptr) != 0) {
        return ::ppoll(waitFor + 1, count - 1, &timeout, signalMask) != 0;
    }
    // Arming the timer again clears its expiry, so it need not be read.
    const int ready = ::ppoll(waitFor, count, nullptr, signalMask);
    return ready < 0 || waitFor[1].revents != 0;
}

}  // namespace console::platform
