/*
 * Turns signals into notes that the program reads outside the handlers, and stops or ends the
 * process by a real signal when asked. takeSignals() must run first: it sets the handlers, blocks
 * the signals and fills the mask through which restMask() and letInWaitingSignals() let them in.
 * stopAsAsked() and endBySignal() restore the default action and raise the signal, which relies on
 * that blocking.
 */
#include "console/posix/signals.h"

#include <sys/select.h>
#include <unistd.h>

#include <initializer_list>

namespace console::posix {

SignalNotes signalNotes;

namespace {

sigset_t maskOfTheRest;

void onStop(int) {
    signalNotes.stopAsked = 1;
}

void onContinue(int) {
    signalNotes.continued = 1;
}

void onResize(int) {
    signalNotes.resized = 1;
}

void onEnding(int signalNumber) {
    signalNotes.endingSignal = signalNumber;
}

void handle(int signalNumber, void (*handler)(int)) {
    // The flags stay zero: without SA_RESTART, a blocking call that a handler interrupts can
    // return early with EINTR.
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
}

bool ignoredByTheCaller(int signalNumber) {
    struct sigaction inherited {};
    ::sigaction(signalNumber, nullptr, &inherited);
    return inherited.sa_handler == SIG_IGN;
}

// Pending while blocked, the signal takes its default action once let in.
void raiseWithItsDefaultAction(int signalNumber) {
    handle(signalNumber, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signalNumber);
    ::raise(signalNumber);
    ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
    ::sigprocmask(SIG_BLOCK, &one, nullptr);
}

}  // namespace

void takeSignals() {
    handle(SIGINT, SIG_IGN);
    handle(SIGQUIT, SIG_IGN);
    handle(SIGPIPE, SIG_IGN);
    sigset_t handled;
    sigemptyset(&handled);
    for (const int ending : {SIGTERM, SIGHUP}) {
        if (!ignoredByTheCaller(ending)) {
            handle(ending, onEnding);
            sigaddset(&handled, ending);
        }
    }
    handle(SIGTSTP, onStop);
    handle(SIGCONT, onContinue);
    handle(SIGWINCH, onResize);
    for (const int job : {SIGTSTP, SIGCONT, SIGWINCH}) {
        sigaddset(&handled, job);
    }
    sigset_t blocked = handled;
    sigaddset(&blocked, SIGTTOU);
    sigaddset(&blocked, SIGTTIN);
    ::sigprocmask(SIG_BLOCK, &blocked, &maskOfTheRest);
    // Added after the caller's mask was saved, so that these two stay blocked during the rest as
    // well.
    sigaddset(&maskOfTheRest, SIGTTOU);
    sigaddset(&maskOfTheRest, SIGTTIN);
}

const sigset_t* restMask() {
    return &maskOfTheRest;
}

bool letInWaitingSignals() {
    const timespec noTime{0, 0};
    // With no descriptors and no time to wait, the result is 0 unless a handler ran, which gives
    // -1 with EINTR.
    return ::pselect(0, nullptr, nullptr, nullptr, &noTime, &maskOfTheRest) != 0;
}

void stopAsAsked() {
    signalNotes.stopAsked = 0;
    // The process stops here until continued (in an orphaned process group the system drops the
    // stop instead).
    raiseWithItsDefaultAction(SIGTSTP);
    handle(SIGTSTP, onStop);
    // Set by hand because a dropped stop brings no SIGCONT, and a real one is still blocked here.
    signalNotes.continued = 1;
}

void endBySignal(int signalNumber) {
    raiseWithItsDefaultAction(signalNumber);
    ::_exit(128 + signalNumber);  // not reached: the signal ends the process once let in
}

}  // namespace console::posix
