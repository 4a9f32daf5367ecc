// The least a per-second clock display can cost, for the benchmark to compare the programs with:
// wakes on a monotonic timer as the time of day passes each half second, reads the clock, and
// writes a cursor placement and the eight characters hh:mm:ss in one write. Ends after the
// number of seconds given (default 60).
#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 60;
    const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    constexpr long halfSecond = 500'000'000;
    constexpr long second = 1'000'000'000;
    for (long pass = 0; pass <= seconds; ++pass) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        ::localtime_r(&now.tv_sec, &local);
        char text[32];
        const int length = std::snprintf(text, sizeof text, "\x1b[12;1H%02d:%02d:%02d",
                                         local.tm_hour, local.tm_min, local.tm_sec);
        if (::write(STDOUT_FILENO, text, static_cast<size_t>(length)) < 0) {
            return 1;
        }
        const long untilHalf = (second + halfSecond - now.tv_nsec) % second;
        const itimerspec alarm{{0, 0}, {0, untilHalf == 0 ? second : untilHalf}};
        pollfd waitFor{timer, POLLIN, 0};
        if (::timerfd_settime(timer, 0, &alarm, nullptr) != 0 ||
            ::ppoll(&waitFor, 1, nullptr, nullptr) < 0) {
            return 1;
        }
    }
    return 0;
}
