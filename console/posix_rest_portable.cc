// Resting with POSIX.1-2008 calls only: one pselect on the keyboard with the rest as its timeout.
#include <sys/select.h>
#include <time.h>

#include "console/clock_rest.h"
#include "console/posix_rest.h"

namespace console::platform {

bool restFor(int64_t nanoseconds, int keyFd, const sigset_t* signalMask) {
    const int64_t rest = nanoseconds > 0 ? nanoseconds : 0;
    const timespec timeout{static_cast<time_t>(rest / nanosecondsPerSecond),
                           static_cast<long>(rest % nanosecondsPerSecond)};
    fd_set keys;
    FD_ZERO(&keys);
    if (keyFd >= 0) {
        FD_SET(keyFd, &keys);
    }
    const int ready =
        ::pselect(keyFd + 1, keyFd >= 0 ? &keys : nullptr, nullptr, nullptr, &timeout, signalMask);
    return ready != 0;
}

}  // namespace console::platform
