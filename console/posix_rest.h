// The rest between two passes on a POSIX system. The build picks one way of resting:
// posix_rest_timer.cc where the system has a monotonic timer descriptor and ppoll (Linux), and
// posix_rest_portable.cc, with POSIX.1-2008 calls only, everywhere else or when asked for.
#pragma once

#include <cstdint>

namespace console::platform {

// Rests `nanoseconds` on the monotonic clock, or less when `keyFd` (-1 for none) has input or a
// signal comes. False only when the whole rest passed with nothing on `keyFd`.
bool restFor(int64_t nanoseconds, int keyFd);

}  // namespace console::platform
