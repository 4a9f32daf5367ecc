// Resting with POSIX.1-2008 calls only: one pselect on the keyboard with the rest as its timeout.
// The system may serve such a timeout up to about a thousandth late; a rest to the instant ends
// its pselect shortly before the instant and sleeps the rest of the way, a second wakeup that only
// the pass before a reading that may end the wait pays.
#include <sys/select.h>
#include <time.h>

#include <cerrno>

#include "console/posix/clock.h"
#include "console/posix/rest.h"
#include "console/time_units.h"

namespace console::posix {
namespace {

constexpr int64_t sleepBeforeTheInstant = 2'000'000;

timespec asTimespec(int64_t nanoseconds) {
    const int64_t span = nanoseconds > 0 ? nanoseconds : 0;
    return {static_cast<time_t>(span / nanosecondsPerSecond),
            static_cast<long>(span % nanosecondsPerSecond)};
}

// Non-zero when a key came or a signal cut the wait short.
int waitForKey(int64_t nanoseconds, int keyFd, const sigset_t* signalMask) {
    const timespec timeout = asTimespec(nanoseconds);
    fd_set keys;
    FD_ZERO(&keys);
    if (keyFd >= 0) {
        // Unsigned, as a C library's FD_SET may divide it by an unsigned size (musl's does).
        FD_SET(static_cast<unsigned>(keyFd), &keys);
    }
    return ::pselect(keyFd + 1, keyFd >= 0 ? &keys : nullptr, nullptr, nullptr, &timeout,
                     signalMask);
}

void sleepUntil(int64_t instant) {
#if HAVE_CLOCK_NANOSLEEP
    const timespec until = asTimespec(instant);
    ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
#else
    const timespec span = asTimespec(instant - monotonicNanoseconds());
    ::nanosleep(&span, nullptr);
#endif
}

}  // namespace

bool restFor(const timespec&, int64_t nanoseconds, int keyFd, const sigset_t* signalMask,
             bool toTheInstant) {
    if (!toTheInstant || nanoseconds <= sleepBeforeTheInstant) {
        return waitForKey(nanoseconds, keyFd, signalMask) != 0;
    }
    const int64_t instant = monotonicNanoseconds() + nanoseconds;
    if (waitForKey(nanoseconds - sleepBeforeTheInstant, keyFd, signalMask) != 0) {
        return true;
    }
    sleepUntil(instant);
    return keyFd >= 0;  // a key that came in the last moments is not known: the next read looks
}

// A pselect timeout runs on a clock that no setting of the time of day moves and that stands still
// in a suspend: a long rest would sleep through a clock set forward, or run on for as long as the
// machine was suspended, and read a trigger's window late or not at all. So this rest passes over
// no reading: every rest ends at the next one.
bool restPassesOverReadings() {
    return false;
}

bool restOver(const timespec& now, int64_t nanoseconds, int64_t, int keyFd,
              const sigset_t* signalMask) {
    return restFor(now, nanoseconds, keyFd, signalMask, false);
}

}  // namespace console::posix
