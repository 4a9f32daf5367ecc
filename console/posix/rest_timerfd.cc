// Resting on a timer descriptor set to the instant on the time of day's own clock: a poll
// timeout may be served up to a thousandth late, a timer is served on time. Waiters whose rests
// end at the same instant of the time of day (every one of them ends at a half second) are woken
// together, which costs each far less than wakeups spread over the moments each happened to
// compute its rest. The timer is cancelled, and the rest ended, when the time of day is set, so
// that a rest over readings that cannot end the wait (a stretch, console.h) can last as long as
// the stretch: a clock set meanwhile ends it at once, and the next pass counts anew.
#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>

#include "console/posix/clock.h"
#include "console/posix/rest.h"
#include "console/time_units.h"

namespace console::posix {
namespace {

// Made on first use; -1 when there is none.
int wakeTimer() {
    static const int timer = ::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
    return timer;
}

timespec later(const timespec& at, int64_t nanoseconds) {
    const int64_t into = at.tv_nsec + nanoseconds;
    return {static_cast<time_t>(at.tv_sec + into / nanosecondsPerSecond),
            static_cast<long>(into % nanosecondsPerSecond)};
}

bool before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool waitWithTimeout(int64_t nanoseconds, int keyFd, const sigset_t* signalMask) {
    const int64_t rest = nanoseconds > 0 ? nanoseconds : 0;
    const timespec timeout{static_cast<time_t>(rest / nanosecondsPerSecond),
                           static_cast<long>(rest % nanosecondsPerSecond)};
    pollfd key{keyFd, POLLIN, 0};
    return ::ppoll(&key, keyFd >= 0 ? 1 : 0, &timeout, signalMask) != 0;
}

// Rests until `nanoseconds` and `overAStretch` after `now` on the timer; where the timer cannot
// be armed, for `nanoseconds` alone, on a poll timeout, which no setting of the clock ends.
bool restOnTheTimer(const timespec& now, int64_t nanoseconds, int64_t overAStretch, int keyFd,
                    const sigset_t* signalMask) {
    const int timer = wakeTimer();
    const itimerspec alarm{{0, 0}, later(now, nanoseconds + overAStretch)};
    if (nanoseconds <= 0 || timer < 0 ||
        ::timerfd_settime(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &alarm, nullptr) !=
            0) {
        return waitWithTimeout(nanoseconds, keyFd, signalMask);
    }
    // A time of day set between the reading and the arming cancels nothing: the rest would last
    // as long as the clock went back. The next pass computes the rest anew.
    const timespec armedAt = timeOfDay();
    if (before(armedAt, now)) {
        return true;
    }
    // Arming the timer again clears its expiry, so it need not be read.
    pollfd waitFor[2] = {{timer, POLLIN, 0}, {keyFd, POLLIN, 0}};
    const int ready = ::ppoll(waitFor, keyFd >= 0 ? 2 : 1, nullptr, signalMask);
    return ready < 0 || waitFor[1].revents != 0;
}

}  // namespace

bool restFor(const timespec& now, int64_t nanoseconds, int keyFd, const sigset_t* signalMask,
             bool) {
    return restOnTheTimer(now, nanoseconds, 0, keyFd, signalMask);
}

bool restPassesOverReadings() {
    return true;
}

bool restOver(const timespec& now, int64_t nanoseconds, int64_t overNanoseconds, int keyFd,
              const sigset_t* signalMask) {
    return restOnTheTimer(now, nanoseconds, overNanoseconds, keyFd, signalMask);
}

}  // namespace console::posix
