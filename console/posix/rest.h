// The rest between two passes on a POSIX system. The build picks one way of resting:
// rest_timerfd.cc where the system has a timer descriptor and ppoll (Linux), and
// rest_pselect.cc, with POSIX.1-2008 calls only, everywhere else or when asked for. Either
// way the rest is one wait that lets the handled signals in through its signal mask
// (signals.h), the place where they come (a pass that does not rest lets them in by itself).
#pragma once

#include <signal.h>
#include <time.h>

#include <cstdint>

namespace console::posix {

// Rests until the time of day, read as `now`, has gone on by `nanoseconds`, or less when `keyFd`
// (-1 for none) has input, a signal comes or the time of day is set; a rest of 0 or less returns
// at once, after letting in a signal that waits. With `toTheInstant`, the rest does not end
// later than the instant, as a poll's timeout may. False only when the whole rest passed with
// nothing on `keyFd`.
bool restFor(const timespec& now, int64_t nanoseconds, int keyFd, const sigset_t* signalMask,
             bool toTheInstant);

// Whether restOver rests over readings: only a rest that a setting of the clock ends at once.
bool restPassesOverReadings();

// Rests as restFor does, `overNanoseconds` longer where restPassesOverReadings; where it is not,
// or where the timer cannot be armed, only for `nanoseconds`, never longer.
bool restOver(const timespec& now, int64_t nanoseconds, int64_t overNanoseconds, int keyFd,
              const sigset_t* signalMask);

}  // namespace console::posix
