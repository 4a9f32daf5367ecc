// The least a per-second clock display with a key watch can cost, for the benchmark to compare the
// programs with. It rests as the programs do: at each half second of the time of day it takes one
// local-time reading, formats hh:mm:ss without stdio, makes one write of a cursor placement and
// the text, and rests in ppoll on the key input (standard input) and a timer descriptor on
// CLOCK_REALTIME, armed to the absolute instant with TFD_TIMER_CANCEL_ON_SET, with the time of
// day read again after the arming (a clock set back in between ends the rest), and the signals a
// program handles blocked while it works and let in only through ppoll's signal mask. With
// --terminal it also asks for the terminal's foreground group once a pass, as a program that
// shares its terminal must. Ends after the number of seconds given (default 60), when the key
// input ends, or at SIGTERM or SIGHUP.
#include <poll.h>
#include <signal.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

constexpr long halfSecond = 500'000'000;

volatile sig_atomic_t ending = 0;

void onEnding(int) {
    ending = 1;
}

void onNote(int) {}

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

bool before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The signals the programs handle, blocked from now on; gives the mask that lets them in.
sigset_t blockTheHandledSignals() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    sigset_t handled;
    sigemptyset(&handled);
    for (const int number : {SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH}) {
        action.sa_handler = number == SIGTERM || number == SIGHUP ? onEnding : onNote;
        ::sigaction(number, &action, nullptr);
        sigaddset(&handled, number);
    }
    sigset_t letIn;
    ::sigprocmask(SIG_BLOCK, &handled, &letIn);
    return letIn;
}

}  // namespace

int main(int argc, char** argv) {
    const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 60;
    const bool askTheTerminal = argc > 2 && std::strcmp(argv[2], "--terminal") == 0;
    const sigset_t letIn = blockTheHandledSignals();
    const int timer = ::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
    char text[] = "\x1b[12;1Hhh:mm:ss";
    char* const time = text + 7;
    for (long pass = 0; pass <= seconds && ending == 0; ++pass) {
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
        if (::timerfd_settime(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &alarm,
                              nullptr) != 0) {
            return 1;
        }
        timespec armedAt{};
        ::clock_gettime(CLOCK_REALTIME, &armedAt);
        if (before(armedAt, now)) {
            continue;
        }
        pollfd waitFor[2] = {{timer, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::ppoll(waitFor, 2, nullptr, &letIn) < 0) {
            continue;  // a signal: its note is looked at as the next pass begins
        }
        if (waitFor[1].revents != 0) {
            return 1;
        }
    }
    return 0;
}
