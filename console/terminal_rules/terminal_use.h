// The sharing rule of every backend: whether the program uses a terminal (or console) it found.
//
// A terminal is the program's to use (draw on, read keys from, take modes of, whenever it holds
// it) only when standard input or standard output is that terminal: one that is neither is left
// to whoever else uses it, as a job run with both redirected leaves the user's screen alone. A
// terminal that is the controlling terminal of another session (a shell's, when the program was
// started with a session of its own) is held by that session's jobs for the whole run, so the
// program treats it as a terminal another job holds: it draws nothing there, reads no keys and
// takes no modes. Each backend supplies the facts; none decides this for itself.
#pragma once

#include <cstdint>

namespace console {

struct TerminalFacts {
    bool standardInputIsIt = false;
    bool standardOutputIsIt = false;
    bool anotherSessionControlsIt = false;
};

enum class TerminalUse : uint8_t {
    leftAlone,      // nothing drawn, no keys read, no modes taken, ever
    heldByAnother,  // as a terminal another job holds, for the whole run
    used,           // the program's, whenever the backend finds it holds it
};

TerminalUse terminalUse(const TerminalFacts& facts);

}  // namespace console
