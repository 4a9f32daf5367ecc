#include "console/posix/terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "console/posix/process_table.h"
#include "console/screen_size.h"
#include "console/terminal_rules/terminal_use.h"

namespace console::posix {
namespace {

// O_NOCTTY keeps the opening of standard output's terminal from making it the controlling terminal
// of a session that has none.
constexpr int writeOnly = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

// Compares the device that each node stands for, not the node, so two names of one terminal match.
// A closed descriptor matches nothing.
bool sameDevice(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && S_ISCHR(first.st_mode) &&
           S_ISCHR(second.st_mode) && first.st_rdev == second.st_rdev;
}

// A descriptor of the session's controlling terminal (whose /dev/tty descriptor tells its device
// by no number: it is the device of /dev/tty itself).
bool isTheControllingTerminal(int fd) {
    // tcgetsid fails with -1 for a terminal that is not the caller's controlling one, and no
    // session has that number.
    return ::isatty(fd) && ::tcgetsid(fd) == ::getsid(0);
}

// Terminals that show every byte as it comes: an editor's shell buffer, the plainest consoles.
bool cursorCanBePlaced() {
    const char* term = std::getenv("TERM");
    // An unset TERM counts as a terminal that can place the cursor.
    if (term == nullptr) {
        return true;
    }
    const std::string_view name = term;
    return name != "dumb" && name != "emacs";
}

// A terminal on standard output that is not the controlling one, opened anew for writing.
int openStandardOutputsTerminal() {
    if (!::isatty(STDOUT_FILENO)) {
        return -1;
    }
    const char* name = ::ttyname(STDOUT_FILENO);
    return name != nullptr ? ::open(name, writeOnly) : -1;
}

// A terminal that is not the program's controlling one, but some other session's: only the
// table of processes tells, since the terminal itself answers only its own session.
bool anotherSessionControls(int fd) {
    struct stat terminal {};
    return ::isatty(fd) && !isTheControllingTerminal(fd) && ::fstat(fd, &terminal) == 0 &&
           someSessionControls(terminal.st_rdev);
}

KeysOwner keysOwner(bool standardInputIsTheControllingTerminal) {
    if (standardInputIsTheControllingTerminal) {
        return KeysOwner::followed;
    }
    return anotherSessionControls(STDIN_FILENO) ? KeysOwner::anotherSession : KeysOwner::program;
}

// The session leader's group first: without a table of processes it is the only one known.
std::vector<pid_t> shellGroups(pid_t session) {
    std::vector<pid_t> groups{session};
    for (const pid_t group : ancestorGroups(session)) {
        if (group != session) {
            groups.push_back(group);
        }
    }
    return groups;
}

bool isAPipe(int fd) {
    struct stat output {};
    return ::fstat(fd, &output) == 0 && (S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode));
}

}  // namespace

FoundTerminal findTerminal() {
    FoundTerminal found;
    found.placesTheCursor = cursorCanBePlaced();
    found.standardOutputIsAPipe = isAPipe(STDOUT_FILENO);
    found.group = ::getpgrp();
    found.session = ::getsid(0);
    const int controlling = ::open("/dev/tty", writeOnly);
    if (controlling >= 0) {
        const TerminalFacts facts{isTheControllingTerminal(STDIN_FILENO),
                                  isTheControllingTerminal(STDOUT_FILENO), false};
        found.keys = keysOwner(facts.standardInputIsIt);
        if (terminalUse(facts) == TerminalUse::leftAlone) {
            ::close(controlling);
            return found;
        }
        found.fd = controlling;
        found.controlling = true;
        found.standardInputIsIt = facts.standardInputIsIt;
        found.standardOutputIsIt = facts.standardOutputIsIt;
        found.shellGroups = shellGroups(found.session);
        return found;
    }
    found.fd = openStandardOutputsTerminal();
    if (found.fd < 0) {
        found.keys = keysOwner(false);
        return found;
    }
    const TerminalFacts facts{sameDevice(STDIN_FILENO, found.fd), true,
                              anotherSessionControls(found.fd)};
    found.standardOutputIsIt = true;
    found.standardInputIsIt = facts.standardInputIsIt;
    found.heldByAnother = terminalUse(facts) == TerminalUse::heldByAnother;
    if (!facts.standardInputIsIt) {
        found.keys = keysOwner(false);
    } else {
        found.keys = found.heldByAnother ? KeysOwner::anotherSession : KeysOwner::program;
    }
    return found;
}

TerminalHolder terminalHolder(const FoundTerminal& terminal) {
    if (terminal.fd < 0) {
        return TerminalHolder::nobody;
    }
    if (terminal.heldByAnother) {
        return TerminalHolder::another;
    }
    const pid_t foreground = ::tcgetpgrp(terminal.fd);
    if (foreground >= 0) {
        if (foreground == terminal.group) {
            return TerminalHolder::program;
        }
        const std::vector<pid_t>& shells = terminal.shellGroups;
        return std::find(shells.begin(), shells.end(), foreground) != shells.end()
                   ? TerminalHolder::shell
                   : TerminalHolder::another;
    }
    // Not (or no longer) the session's controlling terminal.
    return errno == ENOTTY && !terminal.controlling ? TerminalHolder::program
                                                    : TerminalHolder::nobody;
}

bool stopsBackgroundOutput(const FoundTerminal& terminal) {
    termios modes{};
    // Modes that cannot be read count as stopping output, the answer that keeps the program
    // silent.
    return ::tcgetattr(terminal.fd, &modes) != 0 || (modes.c_lflag & TOSTOP) != 0;
}

TerminalSize terminalSize(const FoundTerminal& terminal) {
    constexpr TerminalSize fullScreen{screenRows, screenColumns};
    winsize size{};
    // A size of zero either way means the terminal does not know its size.
    if (terminal.fd < 0 || ::ioctl(terminal.fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 ||
        size.ws_col == 0) {
        return fullScreen;
    }
    // The system's counts are unsigned and reach 65535: 40000 becomes 32767 here, where a bare
    // cast would make it negative.
    return {static_cast<int16_t>(std::min<int>(size.ws_row, 32767)),
            static_cast<int16_t>(std::min<int>(size.ws_col, 32767))};
}

}  // namespace console::posix
