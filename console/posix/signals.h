// The signals a waiter handles on POSIX, and the notes their handlers leave for the pass.
//
// Every handled signal stays blocked while a pass works and is let in only inside the rest
// between passes (restMask), or at the start of a pass after one that did not rest, so no note
// changes between a check and the act it guards, and a signal that comes just before the rest
// ends it at once. The handlers only leave notes; the pass acts on them. SIGTTOU and SIGTTIN stay
// blocked for the whole run, so that nothing the program does to its terminal can stop it. SIGINT
// and SIGQUIT are ignored (Ctrl+C and the quit key never end a run), SIGPIPE too (a closed standard
// output must not change the exit code).
#pragma once

#include <signal.h>

namespace console::posix {

struct SignalNotes {
    volatile sig_atomic_t stopAsked = 0;     // SIGTSTP: Ctrl+Z, or a stop from elsewhere
    volatile sig_atomic_t continued = 0;     // SIGCONT
    volatile sig_atomic_t resized = 0;       // SIGWINCH
    volatile sig_atomic_t endingSignal = 0;  // SIGTERM or SIGHUP; 0 for none
};

extern SignalNotes signalNotes;

// Sets the handlers and blocks the handled signals; a signal the caller chose to ignore (nohup,
// trap "" HUP) stays ignored.
void takeSignals();

// The signal mask of the rest: the handled signals let in.
const sigset_t* restMask();

// Lets in a handled signal that waits, at once, for a pass that does not rest; true when one came.
bool letInWaitingSignals();

// Stops the process as SIGTSTP would have by itself; returns once it is continued.
void stopAsAsked();

// Ends the process by the signal, with the status a parent expects of it.
[[noreturn]] void endBySignal(int signalNumber);

}  // namespace console::posix
