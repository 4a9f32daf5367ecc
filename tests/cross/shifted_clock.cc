// The time of day of the cross-architecture tests: preloaded (LD_PRELOAD) into a program, it
// moves CLOCK_REALTIME so that its first reading gives SHIFTED_CLOCK_START (seconds since the
// epoch, UTC, any number of digits), and the clock runs on from there at its real pace. An
// absolute timer on CLOCK_REALTIME is moved back by the same offset, so that it expires at the
// shifted instant it was set for. The elapsed clocks (CLOCK_MONOTONIC, CLOCK_BOOTTIME) stay real.
//
// It stands in for the very functions the program calls: built with the same time_t as the
// programs, its clock_gettime and timerfd_settime are the C library's 64-bit time calls where
// time_t was widened (__clock_gettime64, __timerfd_settime64 on 32-bit glibc), and the plain ones
// elsewhere. A program that still called the 32-bit time functions would read the real clock, and
// the tests would see it.
#include <dlfcn.h>
#include <sys/timerfd.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>

namespace {

#ifdef __USE_TIME_BITS64  // glibc's mark of a time_t widened to 64 bits by _TIME_BITS=64
constexpr const char* clockGettimeName = "__clock_gettime64";
constexpr const char* timerfdSettimeName = "__timerfd_settime64";
#else
constexpr const char* clockGettimeName = "clock_gettime";
constexpr const char* timerfdSettimeName = "timerfd_settime";
#endif

using ClockGettime = int (*)(clockid_t, timespec*);
using TimerfdSettime = int (*)(int, int, const itimerspec*, itimerspec*);

constexpr int64_t nanosecondsPerSecond = 1'000'000'000;

// The C library's function of that name, looked up on first use.
template <typename Function>
Function next(Function& found, const char* name) {
    if (found == nullptr) {
        found = reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
    }
    return found;
}

ClockGettime realClockGettime = nullptr;
TimerfdSettime realTimerfdSettime = nullptr;

int64_t asNanoseconds(const timespec& at) {
    return int64_t{at.tv_sec} * nanosecondsPerSecond + at.tv_nsec;
}

timespec asTimespec(int64_t nanoseconds) {
    int64_t seconds = nanoseconds / nanosecondsPerSecond;
    int64_t rest = nanoseconds % nanosecondsPerSecond;
    if (rest < 0) {
        rest += nanosecondsPerSecond;
        --seconds;
    }
    return {static_cast<time_t>(seconds), static_cast<long>(rest)};
}

bool shifting = false;
int64_t offset = 0;  // nanoseconds, shifted minus real

// Fixes the offset at the first reading of the real time of day.
void startFrom(const timespec& real) {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    const char* start = std::getenv("SHIFTED_CLOCK_START");
    if (start != nullptr && *start != '\0') {
        shifting = true;
        offset = std::strtoll(start, nullptr, 10) * nanosecondsPerSecond - asNanoseconds(real);
    }
}

}  // namespace

extern "C" {

int clock_gettime(clockid_t clock, timespec* now) {
    const int result = next(realClockGettime, clockGettimeName)(clock, now);
    if (result == 0 && clock == CLOCK_REALTIME) {
        startFrom(*now);
        if (shifting) {
            *now = asTimespec(asNanoseconds(*now) + offset);
        }
    }
    return result;
}

// The programs' timers are all on CLOCK_REALTIME: an absolute one is set on the real clock.
int timerfd_settime(int timer, int flags, const itimerspec* alarm, itimerspec* before) {
    const TimerfdSettime real = next(realTimerfdSettime, timerfdSettimeName);
    if (!shifting || (flags & TFD_TIMER_ABSTIME) == 0 || alarm == nullptr ||
        (alarm->it_value.tv_sec == 0 && alarm->it_value.tv_nsec == 0)) {
        return real(timer, flags, alarm, before);
    }
    itimerspec onTheRealClock = *alarm;
    onTheRealClock.it_value = asTimespec(asNanoseconds(alarm->it_value) - offset);
    return real(timer, flags, &onTheRealClock, before);
}

}  // extern "C"
