// Which terminal the program draws on, and whether it is the program's to draw on now.
//
// The terminal is the controlling terminal (/dev/tty) when standard input or standard output is
// that terminal; with both redirected, the program has nothing of its own to show there and leaves
// it alone (the sharing rule of terminal_use.h). Without a controlling terminal, a standard output
// that is a terminal is drawn on, unless another session has it as its controlling terminal (a
// shell's, when the program was started in a session of its own): that one is held by another
// for the whole run. The program writes to its terminal through a descriptor of its own, opened
// non-blocking, so that a terminal that cannot take bytes now never holds up a pass, while the
// descriptions the shell shares stay as they are.
//
// The ownership rule: the program draws on a terminal, and holds its modes, only while its process
// group is that terminal's foreground group. A controlling terminal that the session lost (its
// shell exited) is no longer the program's. A terminal that is no session's controlling terminal
// knows no job control: the program has it to itself.
//
// A standard output that is a pipe (or a socket) makes the program one of a pipeline, whose other
// programs may use the terminal too, as a pager does: the program then leaves the terminal's
// modes to them and reads its keys as the terminal hands them over.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

#include "console/terminal_rules/screen_clip.h"

namespace console::posix {

// Whose the keys of a terminal on standard input are.
enum class KeysOwner : uint8_t {
    followed,        // the controlling terminal: the program's while it holds the terminal
    program,         // a terminal of no session: the program's for the whole run
    anotherSession,  // another session's controlling terminal: never the program's
};

struct FoundTerminal {
    int fd = -1;               // for writing, non-blocking; -1: no terminal to draw on
    bool controlling = false;  // the controlling terminal, with job control
    bool standardOutputIsIt = false;
    bool standardInputIsIt = false;
    bool placesTheCursor = true;  // false where TERM says the terminal cannot (dumb, emacs)
    bool standardOutputIsAPipe = false;
    bool heldByAnother = false;  // another session's controlling terminal, for the whole run
    KeysOwner keys = KeysOwner::program;
    // The program's process group and session, read once: after exec no other process can move
    // them. The session's number is its leader's, the shell's, and so is the leader's group.
    pid_t group = -1;
    pid_t session = -1;
    // The process groups of the shells that started the program, as they stood at its start: its
    // ancestors' within the session (a shell inside a shell, su, sudo), and the leader's.
    std::vector<pid_t> shellGroups;
};

FoundTerminal findTerminal();

// Who has the terminal now, by the ownership rule.
enum class TerminalHolder : uint8_t {
    program,  // the program's process group, or a terminal without job control
    shell,    // a shell that started the program: the group of an ancestor, or the leader's
    another,  // another process group of the session, another job; or another session's terminal
    nobody,   // no terminal, or one that is no longer the session's controlling terminal
};

// Asks the terminal now; one system call.
TerminalHolder terminalHolder(const FoundTerminal& terminal);

// Whether the program leaves the terminal alone from the background: the terminal stops output
// from the background (TOSTOP), which the program respects even where the system would let it
// write, or its modes cannot be read. One system call.
bool stopsBackgroundOutput(const FoundTerminal& terminal);

// The terminal's size; 80 by 25 when it does not say.
TerminalSize terminalSize(const FoundTerminal& terminal);

}  // namespace console::posix
