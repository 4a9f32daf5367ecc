// The console services on a POSIX terminal.
//
// The screen is the controlling terminal (/dev/tty), or standard output when that is a terminal
// and /dev/tty cannot be opened; with neither, screen operations do nothing. Sequences written to
// it, each straight to the terminal so that they keep their order with standard output:
//   ESC [ r ; c H   CUP, cursor to row r, column c
//   ESC [ H ESC [ 2 J   cursor home, then ED 2: erase the whole display
//   ESC [ ? 25 l    DECTCEM reset: hide the cursor
//   ESC [ ? 25 h    DECTCEM set: show the cursor
//
// A terminal on standard input is the console keyboard: for the whole run it is in non-canonical
// mode without echo, signal keys or flow control, read without waiting. The modes found at start
// are put back on every way out, and around a stop (Ctrl+Z from another terminal, SIGTSTP).
// When the program is continued after a stop, the screen it showed is painted again.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/key_decoder.h"
#include "console/platform.h"
#include "console/screen_memory.h"

namespace console::platform {
namespace {

// Bytes of one escape sequence arrive together; a lone Escape is known once this much time has
// passed without a further byte.
constexpr int sequenceGapMilliseconds = 50;

struct Terminal {
    int screenFd = -1;
    bool stdoutIsScreen = false;
    // Others write on the screen while the program is stopped; what it showed is painted
    // again when it is continued.
    ScreenMemory shown;
    volatile sig_atomic_t repaintWanted = 0;
    bool screenUsed = false;
    bool cursorHidden = false;
    int modeFd = -1;  // the terminal whose modes are changed, -1 for none
    termios original{};
    termios waiting{};
    bool stdinIsConsole = false;
    bool keyboardGone = false;
    std::string pendingKeyBytes;
    std::string commandTail;
};

Terminal terminal;  // one per process; the signal handlers read it too

void writeAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void writeScreen(const std::string& sequence) {
    if (terminal.screenFd >= 0) {
        writeAll(terminal.screenFd, sequence.data(), sequence.size());
    }
}

// Async-signal-safe: used by the signal handlers as well as by the normal end.
void putBackConsole() {
    if (terminal.screenFd >= 0 && terminal.screenUsed) {
        static const char showCursor[] = "\x1b[?25h";
        writeAll(terminal.screenFd, showCursor, sizeof showCursor - 1);
    }
    if (terminal.modeFd >= 0) {
        ::tcsetattr(terminal.modeFd, TCSADRAIN, &terminal.original);
    }
}

void takeWaitingModes() {
    if (terminal.modeFd >= 0 && ::tcgetpgrp(terminal.modeFd) == ::getpgrp()) {
        ::tcsetattr(terminal.modeFd, TCSANOW, &terminal.waiting);
    }
    if (terminal.screenFd >= 0 && terminal.cursorHidden) {
        static const char hideCursor[] = "\x1b[?25l";
        writeAll(terminal.screenFd, hideCursor, sizeof hideCursor - 1);
    }
}

void onEndingSignal(int signalNumber) {
    putBackConsole();
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);  // ends the process with the conventional status once this returns
}

void onStopSignal(int) {
    const int savedErrno = errno;
    putBackConsole();
    ::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    // Continued: take the terminal back.
    struct sigaction again {};
    again.sa_handler = onStopSignal;
    ::sigaction(SIGTSTP, &again, nullptr);
    takeWaitingModes();
    errno = savedErrno;
}

void onContinue(int) {
    const int savedErrno = errno;
    terminal.repaintWanted = 1;
    takeWaitingModes();
    errno = savedErrno;
}

void handle(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
}

// A signal the caller chose to ignore (nohup, trap "" HUP) stays ignored.
void handleUnlessIgnored(int signalNumber, void (*handler)(int)) {
    struct sigaction inherited {};
    ::sigaction(signalNumber, nullptr, &inherited);
    if (inherited.sa_handler != SIG_IGN) {
        handle(signalNumber, handler);
    }
}

void takeSignals() {
    handle(SIGINT, SIG_IGN);  // Ctrl+C and Ctrl+\ never end a run
    handle(SIGQUIT, SIG_IGN);
    handle(SIGPIPE, SIG_IGN);  // a closed standard output must not kill the exit code
    handleUnlessIgnored(SIGTERM, onEndingSignal);
    handleUnlessIgnored(SIGHUP, onEndingSignal);
    handle(SIGTSTP, onStopSignal);
    handle(SIGCONT, onContinue);
}

// The screen is the controlling terminal when it is not standard output itself.
bool stdoutIsTheScreen() {
    return terminal.screenFd == STDOUT_FILENO ||
           (terminal.screenFd >= 0 && ::isatty(STDOUT_FILENO) &&
            ::tcgetsid(STDOUT_FILENO) == ::getsid(0));
}

void openScreen() {
    terminal.screenFd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (terminal.screenFd < 0 && ::isatty(STDOUT_FILENO)) {
        terminal.screenFd = STDOUT_FILENO;
    }
    terminal.stdoutIsScreen = stdoutIsTheScreen();
}

void takeTerminalModes() {
    terminal.stdinIsConsole = ::isatty(STDIN_FILENO) != 0;
    if (terminal.stdinIsConsole) {
        terminal.modeFd = STDIN_FILENO;
    } else if (terminal.screenFd >= 0 && ::isatty(terminal.screenFd)) {
        terminal.modeFd = terminal.screenFd;  // keeps typed keys off the panel
    }
    if (terminal.modeFd < 0 || ::tcgetattr(terminal.modeFd, &terminal.original) != 0) {
        terminal.modeFd = -1;
        return;
    }
    terminal.waiting = terminal.original;
    terminal.waiting.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    terminal.waiting.c_iflag &= ~static_cast<tcflag_t>(IXON);  // Ctrl+S must not freeze the panel
    terminal.waiting.c_cc[VMIN] = 0;
    terminal.waiting.c_cc[VTIME] = 0;
    takeWaitingModes();
}

// A terminal that hangs up (its window closed, with hang-ups ignored) is no keyboard any more:
// the wait goes on without keys instead of waking again and again for it.
bool inputReady(int timeoutMilliseconds) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, timeoutMilliseconds) <= 0) {
        return false;
    }
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        terminal.keyboardGone = true;
        return false;
    }
    return true;
}

// Appends what the terminal has ready; false when nothing came.
bool readTerminalBytes() {
    char bytes[64];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count <= 0) {
        return false;
    }
    terminal.pendingKeyBytes.append(bytes, static_cast<std::size_t>(count));
    return true;
}

KeyRead pollTerminalKey() {
    if (terminal.pendingKeyBytes.empty() &&
        (terminal.keyboardGone || !inputReady(0) || !readTerminalBytes())) {
        return {{}, false};
    }
    DecodedKey key = decodeKey(terminal.pendingKeyBytes, true);
    while (!key.complete) {
        const bool more = inputReady(sequenceGapMilliseconds) && readTerminalBytes();
        key = decodeKey(terminal.pendingKeyBytes, more);
    }
    terminal.pendingKeyBytes.erase(0, key.consumed);
    return {std::move(key.text), false};
}

KeyRead pollRedirectedInput() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, 0);
    if (ready <= 0) {
        return {{}, false};
    }
    if ((input.revents & (POLLNVAL | POLLERR)) != 0) {
        return {{}, true};
    }
    char byte = 0;
    const ssize_t count = ::read(STDIN_FILENO, &byte, 1);
    if (count == 1) {
        return {std::string(1, byte), false};
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        return {{}, false};
    }
    return {{}, true};
}

// A monotonic timer for the rest between passes, made on first use; -1 when there is none.
int wakeTimer() {
    static const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    return timer;
}

std::string decimal(int16_t value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value = static_cast<int16_t>(value / 10);
    } while (value > 0);
    return digits;
}

long localSecondOfDay(time_t at) {
    tm local{};
    ::localtime_r(&at, &local);
    return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

// Where the local time of day does not run on from the second before (midnight, where 24:00:00
// becomes 00:00:00, and a daylight-saving step), the clock text changes at the whole second.
bool localTimeJumpsAt(time_t wholeSecond) {
    return localSecondOfDay(wholeSecond) != localSecondOfDay(wholeSecond - 1) + 1;
}

std::string cursorTo(int16_t row, int16_t column) {
    return "\x1b[" + decimal(row) + ";" + decimal(column) + "H";
}

// Only in the foreground: a job continued in the background leaves the screen to the shell.
void repaintScreen() {
    terminal.repaintWanted = 0;
    if (!terminal.screenUsed || ::tcgetpgrp(terminal.screenFd) != ::getpgrp()) {
        return;
    }
    std::string paint = "\x1b[H\x1b[2J";
    for (const ScreenMemory::Text& text : terminal.shown.texts()) {
        paint += cursorTo(text.row, text.column) + text.text;
    }
    if (terminal.shown.placedSinceText()) {
        paint += cursorTo(terminal.shown.placedRow(), terminal.shown.placedColumn());
    }
    paint += terminal.cursorHidden ? "\x1b[?25l" : "\x1b[?25h";
    writeScreen(paint);
}

}  // namespace

void start(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            terminal.commandTail += ' ';
        }
        terminal.commandTail += argv[i];
    }
    takeSignals();
    openScreen();
    takeTerminalModes();
}

std::string rawCommandTail() {
    return terminal.commandTail;
}

ClockReading readClock() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return {static_cast<int16_t>(local.tm_hour), static_cast<int16_t>(local.tm_min),
            static_cast<int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
            static_cast<int16_t>(now.tv_nsec / 10'000'000)};
}

KeyRead pollKey() {
    return terminal.stdinIsConsole ? pollTerminalKey() : pollRedirectedInput();
}

void clearScreen() {
    terminal.screenUsed = true;
    terminal.shown.cleared();
    writeScreen("\x1b[H\x1b[2J");
}

void placeCursor(int16_t row, int16_t column, bool visible) {
    terminal.screenUsed = true;
    terminal.cursorHidden = !visible;
    terminal.shown.placed(row, column);
    writeScreen(cursorTo(row, column) + (visible ? "\x1b[?25h" : "\x1b[?25l"));
}

void writeOut(const char* bytes, std::size_t count) {
    if (terminal.stdoutIsScreen) {
        terminal.shown.wrote(std::string_view(bytes, count));
    }
    writeAll(STDOUT_FILENO, bytes, count);
}

std::string_view lineEnd() {
    return "\n";
}

void idleWait(bool wakeOnKey) {
    if (terminal.repaintWanted != 0) {
        repaintScreen();
    }
    if (wakeOnKey && !terminal.pendingKeyBytes.empty()) {
        return;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The clock text is rounded to the second, so it changes only when the time of day passes a
    // half second (or a whole one where the local time jumps): at most a second away.
    constexpr long halfSecond = 500'000'000;
    constexpr long second = 1'000'000'000;
    const long untilChange = now.tv_nsec < halfSecond           ? halfSecond - now.tv_nsec
                             : localTimeJumpsAt(now.tv_sec + 1) ? second - now.tv_nsec
                                                                : second + halfSecond - now.tv_nsec;
    const timespec timeout{untilChange / second, untilChange % second};
    pollfd waitFor[2] = {{wakeTimer(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const nfds_t count = wakeOnKey && !terminal.keyboardGone ? 2 : 1;
    // A poll timeout may be served up to a thousandth late; a timer is served on time.
    const itimerspec alarm{{0, 0}, timeout};
    if (waitFor[0].fd < 0 || ::timerfd_settime(waitFor[0].fd, 0, &alarm, nullptr) != 0) {
        ::ppoll(waitFor + 1, count - 1, &timeout, nullptr);
        return;
    }
    // Arming the timer again clears its expiry, so it need not be read.
    ::ppoll(waitFor, count, nullptr, nullptr);
}

void endProcess(uint8_t exitCode) {
    putBackConsole();
    ::_exit(exitCode);
}

}  // namespace console::platform
