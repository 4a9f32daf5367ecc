// Resting with POSIX.1-2008 calls only: a poll on the keyboard until shortly before the instant,
// so that a key still ends the rest at once, then a sleep to the instant itself, so that the
// instant is not served late (a poll's timeout counts whole thousandths and may be served late).
#include <poll.h>
#include <time.h>

#include <cerrno>

#include "console/clock_rest.h"
#include "console/posix_rest.h"

namespace console::platform {
namespace {

constexpr int64_t nanosecondsPerMillisecond = 1'000'000;
constexpr int64_t sleepBeforeTheInstant = 2 * nanosecondsPerMillisecond;

int64_t monotonicNow() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * nanosecondsPerSecond + now.tv_nsec;
}

timespec asTimespec(int64_t nanoseconds) {
    return {static_cast<time_t>(nanoseconds / nanosecondsPerSecond),
            static_cast<long>(nanoseconds % nanosecondsPerSecond)};
}

// True when a signal cut the sleep short.
bool sleepUntil(int64_t instant) {
#if HAVE_CLOCK_NANOSLEEP
    const timespec until = asTimespec(instant);
    return ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR;
#else
    const int64_t left = instant - monotonicNow();
    const timespec span = asTimespec(left > 0 ? left : 0);
    return ::nanosleep(&span, nullptr) != 0 && errno == EINTR;
#endif
}

}  // namespace

bool restFor(int64_t nanoseconds, int keyFd) {
    const int64_t instant = monotonicNow() + nanoseconds;
    if (keyFd >= 0) {
        const int64_t pollFor = (nanoseconds - sleepBeforeTheInstant) / nanosecondsPerMillisecond;
        pollfd key{keyFd, POLLIN, 0};
        if (::poll(&key, 1, pollFor > 0 ? static_cast<int>(pollFor) : 0) != 0) {
            return true;  // a key, a hang-up, or a signal
        }
    }
    // A key that came during the last sleep is not known: the next key read looks.
    return sleepUntil(instant) || keyFd >= 0;
}

}  // namespace console::platform
