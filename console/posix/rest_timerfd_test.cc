// The rest on a timer descriptor, with the time of day it reads after arming its timer set back
// at will: a clock set back between the pass's reading and the arming would keep the timer from
// firing for as long as the clock went back. And the rest over a stretch of an hour: what ends a
// rest ends it at once, a setting of the time of day among them (the test's arming of the timer
// stands in for the system's, to set the time of day as the system would), and a timer that
// cannot be armed rests to the next reading only.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "console/posix/clock.h"
#include "console/posix/rest.h"
#include "console/time_units.h"

namespace {

time_t setBackSeconds = 0;

// The system's own arming, past the C library (whose name for it differs with the width of time_t).
int armInTheSystem(int timer, int flags, const itimerspec* alarm, itimerspec* before) {
#ifdef SYS_timerfd_settime64
    static_assert(sizeof(time_t) == 8, "the 64-bit call takes a 64-bit time_t");
    return static_cast<int>(::syscall(SYS_timerfd_settime64, timer, flags, alarm, before));
#else
    return static_cast<int>(::syscall(SYS_timerfd_settime, timer, flags, alarm, before));
#endif
}

// The rest's last arming of its timer.
std::atomic<int> armedTimer{-1};
std::atomic<int> armedFlags{0};

// What setting the time of day does to the timer: one armed to be cancelled by it is readable at
// once (its read would fail with ECANCELED); any other stays armed as it was.
void setTheTimeOfDay() {
    if ((armedFlags & TFD_TIMER_CANCEL_ON_SET) != 0) {
        const itimerspec atOnce{{0, 0}, {0, 1}};
        armInTheSystem(armedTimer, 0, &atOnce, nullptr);
    }
}

timespec realTimeOfDay() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

constexpr int64_t shortRest = 20 * console::nanosecondsPerMillisecond;

TEST(TimerRest, AClockSetBackBeforeTheTimerWasArmedEndsTheRest) {
    setBackSeconds = 3600;
    EXPECT_TRUE(console::posix::restFor(realTimeOfDay(), shortRest, -1, nullptr, false));
}

TEST(TimerRest, AClockLeftAloneRestsUntilTheTimerFires) {
    setBackSeconds = 0;
    EXPECT_FALSE(console::posix::restFor(realTimeOfDay(), shortRest, -1, nullptr, false));
}

constexpr int64_t anHour = 3600 * console::nanosecondsPerSecond;

// Seconds a call takes, on the monotonic clock.
template <typename Call>
double secondsTaken(Call call) {
    const auto began = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

TEST(TimerRest, ARestOverAStretchEndsAtOnceWhenAKeyComes) {
    setBackSeconds = 0;
    int keys[2];
    ASSERT_EQ(::pipe(keys), 0);
    std::thread typist([&keys] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(::write(keys[1], "x", 1), 1);
    });
    bool keyCame = false;
    const double took = secondsTaken([&] {
        keyCame = console::posix::restOver(realTimeOfDay(), shortRest, anHour, keys[0], nullptr);
    });
    typist.join();
    EXPECT_TRUE(keyCame);
    EXPECT_LT(took, 5.0);
    ::close(keys[0]);
    ::close(keys[1]);
}

void noteTheSignal(int) {}

TEST(TimerRest, ARestOverAStretchEndsAtOnceWhenASignalComesThroughItsMask) {
    setBackSeconds = 0;
    struct sigaction action {};
    action.sa_handler = noteTheSignal;
    ASSERT_EQ(::sigaction(SIGUSR1, &action, nullptr), 0);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigset_t before;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &before), 0);
    sigset_t letIn;
    sigemptyset(&letIn);
    const pthread_t resting = ::pthread_self();
    std::thread sender([resting] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::pthread_kill(resting, SIGUSR1);
    });
    bool cutShort = false;
    const double took = secondsTaken([&] {
        cutShort = console::posix::restOver(realTimeOfDay(), shortRest, anHour, -1, &letIn);
    });
    sender.join();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    EXPECT_TRUE(cutShort);
    EXPECT_LT(took, 5.0);
}

TEST(TimerRest, ARestOverAStretchEndsWhenTheClockIsSetBackBeforeTheArming) {
    setBackSeconds = 3600;
    const double took = secondsTaken([] {
        EXPECT_TRUE(console::posix::restOver(realTimeOfDay(), shortRest, anHour, -1, nullptr));
    });
    EXPECT_LT(took, 5.0);
}

TEST(TimerRest, ARestOverAStretchEndsAtOnceWhenTheTimeOfDayIsSetDuringIt) {
    setBackSeconds = 0;
    armedTimer = -1;
    int keys[2];
    ASSERT_EQ(::pipe(keys), 0);
    std::atomic<bool> rested{false};
    std::thread setter([&keys, &rested] {
        while (armedTimer < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        setTheTimeOfDay();
        // A rest that the setting leaves alone is ended by a key, not an hour later.
        for (int waited = 0; waited < 200 && !rested; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!rested) {
            EXPECT_EQ(::write(keys[1], "x", 1), 1);
        }
    });
    const double took = secondsTaken(
        [&] { console::posix::restOver(realTimeOfDay(), shortRest, anHour, keys[0], nullptr); });
    rested = true;
    setter.join();
    EXPECT_LT(took, 1.0);
    ::close(keys[0]);
    ::close(keys[1]);
}

// An instant before 1970, even an hour on, is none the timer takes: the arming fails, and the
// rest lasts to the next reading, on a poll timeout, not for the stretch.
TEST(TimerRest, AFailedArmingRestsToTheNextReadingOnly) {
    setBackSeconds = 0;
    const timespec aDayBeforeTheEpoch{-86'400, 0};
    const double took = secondsTaken([&] {
        EXPECT_FALSE(console::posix::restOver(aDayBeforeTheEpoch, shortRest, anHour, -1, nullptr));
    });
    EXPECT_GE(took, 0.015);
    EXPECT_LT(took, 5.0);
}

}  // namespace

// The rest's arming of its timer, noted on its way to the system.
extern "C" int timerfd_settime(int timer, int flags, const itimerspec* alarm,
                               itimerspec* before) noexcept {
    armedFlags = flags;
    armedTimer = timer;
    return armInTheSystem(timer, flags, alarm, before);
}

// The rest's reading of the time of day.
timespec console::posix::timeOfDay() {
    timespec now = realTimeOfDay();
    now.tv_sec -= setBackSeconds;
    return now;
}
