#include "console/posix/keyboard.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/posix/clock.h"
#include "console/posix/internal.h"
#include "console/terminal_rules/key_sequence.h"
#include "console/time_units.h"

namespace console::posix {

namespace {

termios originalModes{};
termios waitingModes{};

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// Only what reading Escape needs: a key at a time, unechoed, read without waiting.
termios modesForWaiting(const termios& original) {
    termios waiting = original;
    waiting.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    waiting.c_cc[VMIN] = 0;
    waiting.c_cc[VTIME] = 0;
    return waiting;
}

}  // namespace

// The keyboard terminal's bytes, for the reading of a keystroke's sequence.
class TerminalBytes final : public KeyBytes {
  public:
    explicit TerminalBytes(Keyboard& keyboard) : keyboard_(keyboard) {}

    Wait waitForMore(std::string& bytes, int64_t nanoseconds) override {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const auto milliseconds = static_cast<int>(millisecondsRoundedUp(nanoseconds));
        const int ready = ::poll(&input, 1, milliseconds);
        if (ready < 0 && errno == EINTR) {
            return Wait::interrupted;
        }
        if (ready <= 0 || (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            return Wait::gapPassed;
        }
        return keyboard_.readTerminalBytes(bytes) ? Wait::bytesCame : Wait::gapPassed;
    }

    int64_t nanosecondsNow() override { return monotonicNanoseconds(); }

  private:
    Keyboard& keyboard_;
};

void Keyboard::find(KeysOwner keys, bool takesModes) {
    ownedWithTheTerminal_ = keys == KeysOwner::followed;
    takesModes_ = takesModes;
    const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_WRONLY) {
        kind_ = Kind::none;
    } else if (::isatty(STDIN_FILENO)) {
        kind_ = keys == KeysOwner::anotherSession ? Kind::none : Kind::terminal;
        pendingBytes_.reserve(64);
    } else {
        kind_ = isTheNullDevice(STDIN_FILENO) ? Kind::none : Kind::redirected;
    }
}

void Keyboard::follow(bool terminalOwned, bool mayHaveChanged) {
    if (kind_ != Kind::terminal) {
        return;
    }
    const bool ours = terminalOwned || !ownedWithTheTerminal_;
    if (!takesModes_) {
        reading_ = ours;
        return;
    }
    if (ours && (!held_ || mayHaveChanged)) {
        takeModes();
    } else if (!ours && held_) {
        putBackModes();
    }
    reading_ = held_;  // without its modes the terminal would hand keys over a line at a time
}

void Keyboard::takeModes() {
    termios now{};
    if (::tcgetattr(STDIN_FILENO, &now) != 0) {
        return;
    }
    // Modes that are already the waiting ones were taken from the originals kept.
    if (!sameModes(now, waitingModes)) {
        originalModes = now;
        waitingModes = modesForWaiting(now);
    }
    held_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &waitingModes) == 0;
}

void Keyboard::putBackModes() {
    termios now{};
    if (held_ && ::tcgetattr(STDIN_FILENO, &now) == 0 && sameModes(now, waitingModes)) {
        // At once: a terminal that cannot take output now must not hold up the end.
        ::tcsetattr(STDIN_FILENO, TCSANOW, &originalModes);
    }
    held_ = false;
    reading_ = false;
}

platform::KeyRead Keyboard::poll() {
    switch (kind_) {
        case Kind::terminal:
            return pollTerminal();
        case Kind::redirected:
            return pollRedirected();
        case Kind::none:
            break;
    }
    return {{}, false};
}

int Keyboard::wakeDescriptor() const {
    switch (kind_) {
        case Kind::terminal:
            return reading_ && !gone_ ? STDIN_FILENO : -1;
        case Kind::redirected:
            return STDIN_FILENO;
        case Kind::none:
            break;
    }
    return -1;
}

// A terminal that hangs up (its window closed, with hang-ups ignored) is no keyboard any more:
// the wait goes on without keys instead of waking again and again for it.
bool Keyboard::inputReady(int timeoutMilliseconds) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, timeoutMilliseconds) <= 0) {
        return false;
    }
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        gone_ = true;
        return false;
    }
    return true;
}

bool Keyboard::readTerminalBytes(std::string& into) {
    char bytes[64];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count <= 0) {
        return false;
    }
    into.append(bytes, static_cast<std::size_t>(count));
    return true;
}

platform::KeyRead Keyboard::pollTerminal() {
    if (pendingBytes_.empty() && (!reading_ || gone_ || !mayBeWaiting_ || !inputReady(0) ||
                                  !readTerminalBytes(pendingBytes_))) {
        return {{}, false};
    }
    TerminalBytes terminal(*this);
    const KeyDelivery delivery = takesModes_ ? KeyDelivery::keyAtATime : KeyDelivery::lineAtATime;
    return {takeKey(pendingBytes_, terminal, delivery), false};
}

// One byte a pass; the end of the input ends the run, an input that fails is no keyboard.
platform::KeyRead Keyboard::pollRedirected() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (!mayBeWaiting_ || ::poll(&input, 1, 0) <= 0) {
        return {{}, false};
    }
    char byte = 0;
    const ssize_t count = ::read(STDIN_FILENO, &byte, 1);
    if (count == 1) {
        return {std::string(1, byte), false};
    }
    if (count == 0) {
        return {{}, true};
    }
    if (errno != EINTR && errno != EAGAIN) {
        kind_ = Kind::none;
    }
    return {{}, false};
}

}  // namespace console::posix
