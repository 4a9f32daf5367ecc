// The rest on a timer descriptor, with the time of day it reads after arming its timer set back
// at will: a clock set back between the pass's reading and the arming would keep the timer from
// firing for as long as the clock went back. And the rest over a stretch of an hour: what ends a
// rest ends it at once, and a timer that cannot be armed rests to the next reading only.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "console/posix/clock.h"
#include "console/posix/rest.h"
#include "console/time_units.h"

namespace {

time_t setBackSeconds = 0;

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

// The rest's reading of the time of day.
timespec console::posix::timeOfDay() {
    timespec now = realTimeOfDay();
    now.tv_sec -= setBackSeconds;
    return now;
}
