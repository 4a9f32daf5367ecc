// The console services on a POSIX terminal.
//
// The screen is the controlling terminal (/dev/tty), or standard output when that is a terminal
// and /dev/tty cannot be opened; with neither, screen operations do nothing. Sequences written to
// it, each straight to the terminal so that they keep their order with standard output:
//   ESC [ r ; c H       CUP, cursor to row r, column c
//   ESC [ H ESC [ 2 J   cursor home, then ED 2: erase the whole display
//   ESC [ ? 25 l        DECTCEM reset: hide the cursor
//   ESC [ ? 25 h        DECTCEM set: show the cursor
//   ESC [ ? 7 l         DECAWM reset: no autowrap while the program draws
//   ESC [ ? 7 h         DECAWM set: autowrap again at the end
// A terminal of another size than 80 by 25 is shown the top-left part of the screen
// (screen_clip.h).
//
// A terminal on standard input is the console keyboard: while the program runs in the
// terminal's foreground, the terminal is in non-canonical mode without echo, flow control or the
// interrupt and quit keys (Ctrl+C and Ctrl+\ arrive as keys), read without waiting; Ctrl+Z still
// suspends the job. A standard input that is the null device or cannot be read is no keyboard.
//
// Job control: the program touches the terminal only while its process group is the terminal's
// foreground group. In the background it writes nothing to the terminal (screen operations and,
// when standard output is the terminal, the texts too: the screen memory keeps them), reads no
// keys and takes no modes; it follows the terminal once a pass. Brought to the foreground, it
// takes its modes and paints its whole screen. Modes are put back only if the program took them
// and the terminal still has them. SIGTTOU and SIGTTIN are blocked for the whole run, so that
// nothing the program does to its terminal can stop it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/clock_rest.h"
#include "console/key_decoder.h"
#include "console/platform.h"
#include "console/posix_rest.h"
#include "console/screen_clip.h"
#include "console/screen_memory.h"

namespace console::platform {
namespace {

// Bytes of one escape sequence arrive together; a lone Escape is known once this much time has
// passed without a further byte.
constexpr int sequenceGapMilliseconds = 50;
constexpr TerminalSize fullScreen{25, 80};

enum class Keyboard : uint8_t { terminal, redirected, none };

struct Terminal {
    int screenFd = -1;
    bool stdoutIsScreen = false;
    TerminalSize size = fullScreen;
    // Others write on the screen while the program is stopped or in the background; what it
    // showed is painted again when it comes back.
    ScreenMemory shown;
    ScreenPlace cursor{1, 1};
    bool screenUsed = false;
    bool cursorHidden = false;
    volatile sig_atomic_t lowestRowShown = 0;  // of the terminal, since the last clear
    volatile sig_atomic_t foreground = 0;
    volatile sig_atomic_t continued = 0;
    volatile sig_atomic_t resized = 0;
    int modeFd = -1;  // the terminal whose modes are changed, -1 for none
    termios original{};
    termios waiting{};
    volatile sig_atomic_t modesTaken = 0;
    Keyboard keyboard = Keyboard::none;
    bool keyboardGone = false;
    bool keyMayBeWaiting = true;  // false when the last rest found no input on the keyboard
    std::string pendingKeyBytes;
    // Screen operations not written yet: a placement goes out with the text that follows it.
    std::string pendingScreen;
    std::string commandTail;
};

Terminal terminal;  // one per process; the signal handlers read it too

// --- writing --------------------------------------------------------------------------------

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
    if (terminal.screenFd >= 0 && terminal.foreground != 0) {
        terminal.pendingScreen += sequence;
    }
}

void flushScreen() {
    if (!terminal.pendingScreen.empty()) {
        writeAll(terminal.screenFd, terminal.pendingScreen.data(), terminal.pendingScreen.size());
        terminal.pendingScreen.clear();
    }
}

// Async-signal-safe.
char* appendDecimal(char* to, int value) {
    char digits[8];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 8);
    while (count > 0) {
        *to++ = digits[--count];
    }
    return to;
}

std::string cursorTo(int16_t row, int16_t column) {
    char sequence[24] = "\x1b[";
    char* end = appendDecimal(sequence + 2, row);
    *end++ = ';';
    end = appendDecimal(end, column);
    *end++ = 'H';
    return {sequence, end};
}

// --- job control ----------------------------------------------------------------------------

int jobTerminalFd() {
    return terminal.screenFd >= 0 ? terminal.screenFd : terminal.modeFd;
}

// Async-signal-safe. A terminal that is not the controlling one knows no job control: the
// program has it to itself.
bool inForegroundNow() {
    const int fd = jobTerminalFd();
    if (fd < 0) {
        return false;
    }
    const pid_t group = ::tcgetpgrp(fd);
    return group == ::getpgrp() || (group < 0 && errno == ENOTTY);
}

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

termios waitingModes(const termios& original) {
    termios waiting = original;
    waiting.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    waiting.c_iflag &= ~static_cast<tcflag_t>(IXON);  // Ctrl+S must not freeze the panel
    waiting.c_cc[VINTR] = _POSIX_VDISABLE;
    waiting.c_cc[VQUIT] = _POSIX_VDISABLE;
    waiting.c_cc[VMIN] = 0;
    waiting.c_cc[VTIME] = 0;
    return waiting;
}

// Only in the foreground: in the background the modes are the shell's.
void takeModes() {
    termios now{};
    if (terminal.modeFd < 0 || ::tcgetattr(terminal.modeFd, &now) != 0) {
        return;
    }
    if (!sameModes(now, terminal.waiting)) {
        terminal.original = now;
        terminal.waiting = waitingModes(now);
    }
    if (::tcsetattr(terminal.modeFd, TCSANOW, &terminal.waiting) == 0) {
        terminal.modesTaken = 1;
    }
}

// Async-signal-safe. Modes that another program set meanwhile (a pager at the end of a pipe) are
// left to it.
void putBackModes() {
    termios now{};
    if (terminal.modesTaken != 0 && ::tcgetattr(terminal.modeFd, &now) == 0 &&
        sameModes(now, terminal.waiting)) {
        ::tcsetattr(terminal.modeFd, TCSADRAIN, &terminal.original);
    }
    terminal.modesTaken = 0;
}

// Async-signal-safe: the cursor shown and autowrap on again; with `ownLine`, the cursor first
// goes to the start of the line below what the screen shows, so that the shell's next output
// starts on a line of its own.
void leaveScreen(bool ownLine) {
    if (terminal.screenFd < 0 || !terminal.screenUsed || !inForegroundNow()) {
        return;
    }
    char sequence[48];
    char* end = sequence;
    if (ownLine) {
        const int row = terminal.lowestRowShown > 0 ? terminal.lowestRowShown : 1;
        *end++ = '\x1b';
        *end++ = '[';
        end = appendDecimal(end, row);
        for (const char c : std::string_view(";1H\r\n")) {
            *end++ = c;
        }
    }
    for (const char c : std::string_view("\x1b[?25h\x1b[?7h")) {
        *end++ = c;
    }
    writeAll(terminal.screenFd, sequence, static_cast<std::size_t>(end - sequence));
}

TerminalSize readTerminalSize() {
    winsize size{};
    const int fd = jobTerminalFd();
    if (fd < 0 || ::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return fullScreen;
    }
    return {static_cast<int16_t>(std::min<int>(size.ws_row, 32767)),
            static_cast<int16_t>(std::min<int>(size.ws_col, 32767))};
}

void noteShown(const std::string& visible, ScreenPlace at) {
    if (!visible.empty()) {
        const int row = std::min(at.row, terminal.size.rows);
        terminal.lowestRowShown = std::max(static_cast<int>(terminal.lowestRowShown), row);
    }
}

// The whole screen again from the screen memory, at the terminal's size now.
void repaintScreen() {
    std::string paint = "\x1b[?7l\x1b[H\x1b[2J";
    terminal.lowestRowShown = 0;
    for (const ScreenMemory::Text& text : terminal.shown.texts()) {
        ScreenPlace at{text.row, text.column};
        const std::string visible = visiblePart(text.text, at, terminal.size);
        paint += cursorTo(text.row, text.column) + visible;
        noteShown(visible, at);
    }
    if (terminal.shown.placedSinceText()) {
        paint += cursorTo(terminal.shown.placedRow(), terminal.shown.placedColumn());
    }
    paint += terminal.cursorHidden ? "\x1b[?25l" : "\x1b[?25h";
    writeScreen(paint);
}

// Once a pass: in the background, whether the job has come to the foreground (a `fg` of a
// running job sends no signal); after a continue or a resize, the terminal as it is now.
void followTheTerminal() {
    bool sizeMayHaveChanged = terminal.resized != 0;
    terminal.resized = 0;
    if (terminal.continued != 0 || terminal.foreground == 0) {
        terminal.continued = 0;
        terminal.foreground = inForegroundNow() ? 1 : 0;
        if (terminal.foreground != 0) {
            takeModes();
            sizeMayHaveChanged = true;
        }
    }
    if (sizeMayHaveChanged) {
        terminal.size = readTerminalSize();
        if (terminal.foreground != 0 && terminal.screenUsed) {
            repaintScreen();
        }
    }
}

// --- signals --------------------------------------------------------------------------------

void onEndingSignal(int signalNumber) {
    leaveScreen(true);
    putBackModes();
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);  // ends the process with the conventional status once this returns
}

void onStopSignal(int) {
    const int savedErrno = errno;
    leaveScreen(true);
    putBackModes();
    terminal.foreground = 0;  // until the next pass knows where the job went on
    ::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    // Continued (or never stopped, in an orphaned process group): the next pass takes the
    // terminal back if it is the program's.
    struct sigaction again {};
    again.sa_handler = onStopSignal;
    ::sigaction(SIGTSTP, &again, nullptr);
    terminal.continued = 1;
    errno = savedErrno;
}

void onContinue(int) {
    terminal.continued = 1;
}

void onResize(int) {
    terminal.resized = 1;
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
    handle(SIGWINCH, onResize);
    sigset_t terminalStops;
    sigemptyset(&terminalStops);
    sigaddset(&terminalStops, SIGTTOU);
    sigaddset(&terminalStops, SIGTTIN);
    ::sigprocmask(SIG_BLOCK, &terminalStops, nullptr);
}

// --- the terminal and standard input ----------------------------------------------------------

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

bool isNullDevice(int fd) {
    struct stat input {};
    struct stat null {};
    return ::fstat(fd, &input) == 0 && S_ISCHR(input.st_mode) && ::stat("/dev/null", &null) == 0 &&
           input.st_rdev == null.st_rdev;
}

// The null device is what the system hands to a job without a terminal (a background command
// of a script, a service): no key can come from it, so it is no keyboard rather than an input
// that ends the run at once. So is an input that cannot be read at all (nohup's).
Keyboard keyboardOnStandardInput() {
    const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_WRONLY) {
        return Keyboard::none;
    }
    if (::isatty(STDIN_FILENO)) {
        return Keyboard::terminal;
    }
    return isNullDevice(STDIN_FILENO) ? Keyboard::none : Keyboard::redirected;
}

void findTerminalModes() {
    terminal.keyboard = keyboardOnStandardInput();
    if (terminal.keyboard == Keyboard::terminal) {
        terminal.modeFd = STDIN_FILENO;
    } else if (terminal.screenFd >= 0 && ::isatty(terminal.screenFd)) {
        terminal.modeFd = terminal.screenFd;  // keeps typed keys off the panel
    }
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
    if (count < 0 && errno == EIO) {
        terminal.foreground = 0;  // the job was put in the background meanwhile
    }
    if (count <= 0) {
        return false;
    }
    terminal.pendingKeyBytes.append(bytes, static_cast<std::size_t>(count));
    return true;
}

KeyRead pollTerminalKey() {
    if (terminal.pendingKeyBytes.empty() &&
        (terminal.foreground == 0 || terminal.keyboardGone || !terminal.keyMayBeWaiting ||
         !inputReady(0) || !readTerminalBytes())) {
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

// One byte a pass; the end of the input ends the run, an input that fails is no keyboard.
KeyRead pollRedirectedInput() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (!terminal.keyMayBeWaiting || ::poll(&input, 1, 0) <= 0) {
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
        terminal.keyboard = Keyboard::none;
    }
    return {{}, false};
}

bool keysWakeTheRest() {
    switch (terminal.keyboard) {
        case Keyboard::terminal:
            return terminal.foreground != 0 && !terminal.keyboardGone;
        case Keyboard::redirected:
            return true;
        case Keyboard::none:
            break;
    }
    return false;
}

// --- the rest between passes ------------------------------------------------------------------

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
    findTerminalModes();
    terminal.size = readTerminalSize();
    terminal.foreground = inForegroundNow() ? 1 : 0;
    if (terminal.foreground != 0) {
        takeModes();
    }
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
    switch (terminal.keyboard) {
        case Keyboard::terminal:
            return pollTerminalKey();
        case Keyboard::redirected:
            return pollRedirectedInput();
        case Keyboard::none:
            break;
    }
    return {{}, false};
}

void clearScreen() {
    terminal.screenUsed = true;
    terminal.shown.cleared();
    terminal.cursor = {1, 1};
    terminal.lowestRowShown = 0;
    writeScreen("\x1b[?7l\x1b[H\x1b[2J");
}

void placeCursor(int16_t row, int16_t column, bool visible) {
    terminal.screenUsed = true;
    terminal.cursorHidden = !visible;
    terminal.shown.placed(row, column);
    terminal.cursor = {row, column};
    writeScreen(cursorTo(row, column) + (visible ? "\x1b[?25h" : "\x1b[?25l"));
}

void writeOut(const char* bytes, std::size_t count) {
    if (!terminal.stdoutIsScreen) {
        flushScreen();
        writeAll(STDOUT_FILENO, bytes, count);
        return;
    }
    const std::string_view text(bytes, count);
    terminal.shown.wrote(text);
    const std::string visible = visiblePart(text, terminal.cursor, terminal.size);
    if (terminal.foreground != 0) {
        noteShown(visible, terminal.cursor);
        // The same terminal: the placement before the text goes out with it, in one write.
        const std::string placedText = terminal.pendingScreen + visible;
        terminal.pendingScreen.clear();
        writeAll(STDOUT_FILENO, placedText.data(), placedText.size());
    }
}

std::string_view lineEnd() {
    return "\n";
}

void idleWait(bool wakeOnKey) {
    followTheTerminal();
    flushScreen();
    if (wakeOnKey && !terminal.pendingKeyBytes.empty()) {
        return;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t rest =
        nanosecondsUntilClockTextChanges(now.tv_nsec, localTimeJumpsAt(now.tv_sec + 1));
    const int keyFd = wakeOnKey && keysWakeTheRest() ? STDIN_FILENO : -1;
    terminal.keyMayBeWaiting = restFor(rest, keyFd);
}

void endProcess(uint8_t exitCode) {
    flushScreen();
    leaveScreen(false);
    putBackModes();
    ::_exit(exitCode);
}

}  // namespace console::platform
