// The least a per-second clock display with a key watch can cost, for the benchmark to compare the
// programs with. At each half second of the time of day it takes one local-time reading, formats
// hh:mm:ss without stdio, makes one write of a cursor placement and the text, and rests in ppoll
// on an absolute timer descriptor and the key input (standard input). With --terminal it also
// asks for the terminal's foreground group once a pass, as a program that shares its terminal
// must. Ends after the number of seconds given (default 60), or when the key input ends.
#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr long halfSecond = 500'000'000;

char* twoDigits(char* to, int value) {
    *to++ = static_cast<char>('0' + value / 10);
    *to++ = static_cast<char>('0' + value % 10);
    return to;
}

// The next moment the time of day passes a half second.
timespec nextHalfSecond(const timespec& now) {
    if (now.tv_nsec < halfSecond) {
        return {now.tv_sec, halfSecond};
    }
    return {now.tv_sec + 1, halfSecond};
}

}  // namespace

int main(int argc, char** argv) {
    const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 60;
    const bool askTheTerminal = argc > 2 && std::strcmp(argv[2], "--terminal") == 0;
    const int timer = ::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
    char text[] = "\x1b[12;1Hhh:mm:ss";
    char* const time = text + 7;
    for (long pass = 0; pass <= seconds; ++pass) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        ::localtime_r(&now.tv_sec, &local);
        twoDigits(twoDigits(twoDigits(time, local.tm_hour) + 1, local.tm_min) + 1, local.tm_sec);
        if (::write(STDOUT_FILENO, text, sizeof text - 1) < 0) {
            return 1;
        }
        if (askTheTerminal && ::tcgetpgrp(STDOUT_FILENO) < 0) {
            return 1;
        }
        const itimerspec alarm{{0, 0}, nextHalfSecond(now)};
        pollfd waitFor[2] = {{timer, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::timerfd_settime(timer, TFD_TIMER_ABSTIME, &alarm, nullptr) != 0 ||
            ::ppoll(waitFor, 2, nullptr, nullptr) < 0 || waitFor[1].revents != 0) {
            return 1;
        }
    }
    return 0;
}
