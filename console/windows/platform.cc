// The console services on the Windows console, through its own functions (no escape sequences).
//
// The screen is the console screen buffer: standard output when that is the console, else
// CONOUT$; with no console at all, screen operations do nothing. Rows and columns count from the
// top left of the console window as it stood at start. The cursor shape found at start is put
// back at the end.
//
// Standard input is the console keyboard when it is a console input handle: for the whole run
// without processed input (so Ctrl+C is a key and not a signal), line input or echo, read as key
// events without waiting. The null device (NUL) is no keyboard: nothing is ever read from it, and
// the wait goes on. Any other input, a file, a pipe or another device, is read byte by byte.
// Ctrl+C and Ctrl+Break signals are ignored throughout. The input mode found at start is put back
// at the end.
//
// Standard output that is a pipe is written by a thread of its own (pipe_writer.h); the
// console, a file or a device is written at once.
//
// The command tail is the program's arguments as the C runtime splits the command line (quotes
// taken off, a quoted word may hold blanks), joined with single blanks.
#include "console/platform.h"

#include <windows.h>
#include <winioctl.h>
#include <winternl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/clock_rest.h"
#include "console/command_words.h"
#include "console/screen_size.h"
#include "console/time_units.h"
#include "console/windows/pipe_writer.h"

namespace console::platform {
namespace {

struct Host {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    HANDLE screen = INVALID_HANDLE_VALUE;  // invalid: no console screen
    COORD origin{0, 0};                    // row 1, column 1 in the screen buffer
    CONSOLE_CURSOR_INFO cursorAtStart{};
    bool cursorShown = true;
    bool screenUsed = false;
    bool inputIsConsole = false;
    bool inputIsNull = false;
    DWORD inputModeAtStart = 0;
    bool outputIsPipe = false;
    windows::PipeWriter pipeWriter;
    std::string pass;  // what the pass has written so far, when the output is a pipe
    bool passCleared = false;
    std::string commandTail;
    std::string repeatedKey;  // a key event can stand for several keystrokes
    WORD repeatsLeft = 0;
};

Host host;

bool isHandle(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool hasScreen() {
    return isHandle(host.screen);
}

// The null device is a character device as the console is, but has no console mode.
bool isNullDevice(HANDLE handle) {
    if (GetFileType(handle) != FILE_TYPE_CHAR) {
        return false;
    }
    IO_STATUS_BLOCK status{};
    FILE_FS_DEVICE_INFORMATION device{};
    return NtQueryVolumeInformationFile(handle, &status, &device, sizeof device,
                                        FileFsDeviceInformation) >= 0 &&
           device.DeviceType == FILE_DEVICE_NULL;
}

BOOL WINAPI onControlEvent(DWORD event) {
    return (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ? TRUE : FALSE;
}

void openScreen() {
    DWORD mode = 0;
    if (isHandle(host.output) && GetConsoleMode(host.output, &mode)) {
        host.screen = host.output;
    } else {
        host.screen =
            CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!hasScreen() || !GetConsoleScreenBufferInfo(host.screen, &info) ||
        !GetConsoleCursorInfo(host.screen, &host.cursorAtStart)) {
        host.screen = INVALID_HANDLE_VALUE;
        return;
    }
    host.origin = {info.srWindow.Left, info.srWindow.Top};
    host.cursorShown = host.cursorAtStart.bVisible != FALSE;
}

void takeInput() {
    host.input = GetStdHandle(STD_INPUT_HANDLE);
    host.inputIsConsole =
        isHandle(host.input) && GetConsoleMode(host.input, &host.inputModeAtStart) != FALSE;
    host.inputIsNull = !host.inputIsConsole && isHandle(host.input) && isNullDevice(host.input);
    if (host.inputIsConsole) {
        constexpr DWORD cooked = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                 ENABLE_VIRTUAL_TERMINAL_INPUT;
        SetConsoleMode(host.input, host.inputModeAtStart & ~cooked);
    }
}

bool isModifierKey(WORD virtualKey) {
    switch (virtualKey) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
            return true;
        default:
            return false;
    }
}

// The key text of one input event; empty for key releases, modifier keys and other events.
std::string keyText(const INPUT_RECORD& event) {
    if (event.EventType != KEY_EVENT || !event.Event.KeyEvent.bKeyDown) {
        return {};
    }
    const KEY_EVENT_RECORD& key = event.Event.KeyEvent;
    if (isModifierKey(key.wVirtualKeyCode)) {
        return {};
    }
    if (key.wVirtualKeyCode == VK_CANCEL) {
        return std::string(2, '\0');  // Ctrl+Break
    }
    if (key.wVirtualKeyCode == VK_ESCAPE) {
        return std::string(1, '\x1b');  // wine's console gives it without its character
    }
    const DWORD alt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
    const DWORD ctrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
    // Alt with a key is an extended key; Ctrl with Alt is AltGr, which types characters.
    const bool altKey = (key.dwControlKeyState & alt) != 0 && (key.dwControlKeyState & ctrl) == 0;
    if (key.uChar.AsciiChar != 0 && !altKey) {
        return std::string(1, key.uChar.AsciiChar);
    }
    return {'\0', static_cast<char>(key.wVirtualScanCode & 0xFFu)};
}

// Both a wait of no time and a peek: under wine, each of them alone can miss the first keys,
// which its console starts reading from the terminal only when asked.
bool consoleEventWaiting() {
    WaitForSingleObject(host.input, 0);
    INPUT_RECORD event{};
    DWORD count = 0;
    return PeekConsoleInputA(host.input, &event, 1, &count) && count > 0;
}

KeyRead pollConsoleKey() {
    if (host.repeatsLeft > 0) {
        --host.repeatsLeft;
        return {host.repeatedKey, false};
    }
    while (consoleEventWaiting()) {
        INPUT_RECORD event{};
        DWORD count = 0;
        if (!ReadConsoleInputA(host.input, &event, 1, &count) || count == 0) {
            break;
        }
        std::string text = keyText(event);
        if (!text.empty()) {
            const WORD repeats = event.Event.KeyEvent.wRepeatCount;
            host.repeatsLeft = repeats > 1 ? static_cast<WORD>(repeats - 1) : WORD{0};
            host.repeatedKey = text;
            return {std::move(text), false};
        }
    }
    return {{}, false};
}

// A pipe may have nothing yet; a file or device always gives a byte or its end. A pipe that
// cannot be peeked (under wine, one that comes from the host system) is never read: reading it
// could block the wait.
bool redirectedInputReady() {
    if (GetFileType(host.input) != FILE_TYPE_PIPE) {
        return true;
    }
    DWORD available = 0;
    if (PeekNamedPipe(host.input, nullptr, 0, nullptr, &available, nullptr)) {
        return available > 0;
    }
    return GetLastError() == ERROR_BROKEN_PIPE;  // the writer has gone: the end is there to read
}

KeyRead pollRedirectedInput() {
    if (!redirectedInputReady()) {
        return {{}, false};
    }
    char byte = 0;
    DWORD count = 0;
    if (ReadFile(host.input, &byte, 1, &count, nullptr) && count == 1) {
        return {std::string(1, byte), false};
    }
    return {{}, true};  // the end of the input, a closed pipe, or no input at all
}

constexpr uint64_t ticksPerSecond = 10'000'000;  // a FILETIME counts 100 ns ticks

uint64_t utcTicksNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
}

// The local time at a UTC moment, with the time zone's rule for that moment.
SYSTEMTIME localTimeAt(uint64_t utcTicks) {
    const FILETIME utc{static_cast<DWORD>(utcTicks), static_cast<DWORD>(utcTicks >> 32)};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&utc, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        GetLocalTime(&local);
    }
    return local;
}

int32_t secondOfDay(const SYSTEMTIME& local) {
    return local.wHour * 3600 + local.wMinute * 60 + local.wSecond;
}

// The last conversion to local time, which the rest of the same pass can use again.
struct LocalSecond {
    uint64_t utcSecond = UINT64_MAX;
    SYSTEMTIME local{};
};

LocalSecond lastLocal;

const SYSTEMTIME& localTimeOfSecond(uint64_t utcSecond) {
    if (utcSecond != lastLocal.utcSecond) {
        lastLocal.utcSecond = utcSecond;
        lastLocal.local = localTimeAt(utcSecond * ticksPerSecond);
    }
    return lastLocal.local;
}

// Where the local time of day does not run on from the second before (midnight, a
// daylight-saving step), the clock text changes at the whole second. Local time is asked for
// the next second only at the last second of a minute, where alone it can jump.
DWORD millisecondsUntilClockTextChanges() {
    const uint64_t ticks = utcTicksNow();
    const uint64_t second = ticks / ticksPerSecond;
    const SYSTEMTIME& now = localTimeOfSecond(second);
    const bool jumps =
        nextSecondBeginsAMinute(now.wSecond) &&
        localTimeJumps(secondOfDay(now), secondOfDay(localTimeAt((second + 1) * ticksPerSecond)));
    constexpr int64_t nanosecondsPerTick = 100;
    const int64_t intoSecond = static_cast<int64_t>(ticks % ticksPerSecond) * nanosecondsPerTick;
    const int64_t rest = nanosecondsUntilClockTextChanges(intoSecond, jumps);
    return static_cast<DWORD>((rest + nanosecondsPerMillisecond - 1) / nanosecondsPerMillisecond);
}

void showCursor(bool visible) {
    if (visible == host.cursorShown) {
        return;
    }
    CONSOLE_CURSOR_INFO shape = host.cursorAtStart;
    shape.bVisible = visible ? TRUE : FALSE;
    SetConsoleCursorInfo(host.screen, &shape);
    host.cursorShown = visible;
}

// The pass's bytes, as one piece, to the thread that writes the pipe.
void handOverPass(OutputKind kind) {
    host.pipeWriter.add(host.pass.data(), host.pass.size(), kind);
    host.pass.clear();
}

}  // namespace

void start(int argc, char** argv) {
    SetConsoleCtrlHandler(onControlEvent, TRUE);
    host.commandTail = joinedArguments(argc, argv);
    host.output = GetStdHandle(STD_OUTPUT_HANDLE);
    host.outputIsPipe = isHandle(host.output) && GetFileType(host.output) == FILE_TYPE_PIPE &&
                        host.pipeWriter.start(host.output);
    openScreen();
    takeInput();
}

std::string rawCommandTail() {
    return host.commandTail;
}

ClockReading readClock() {
    const uint64_t ticks = utcTicksNow();
    const SYSTEMTIME& now = localTimeOfSecond(ticks / ticksPerSecond);
    const auto hundredths = static_cast<int16_t>(ticks % ticksPerSecond / (ticksPerSecond / 100));
    return {static_cast<int16_t>(now.wHour), static_cast<int16_t>(now.wMinute),
            static_cast<int16_t>(now.wSecond > 59 ? 59 : now.wSecond), hundredths};
}

KeyRead pollKey() {
    if (host.inputIsNull) {
        return {{}, false};
    }
    return host.inputIsConsole ? pollConsoleKey() : pollRedirectedInput();
}

void clearScreen() {
    host.screenUsed = true;
    host.passCleared = true;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!hasScreen() || !GetConsoleScreenBufferInfo(host.screen, &info)) {
        return;
    }
    for (SHORT row = 0; row < screenRows; ++row) {
        const COORD from{host.origin.X, static_cast<SHORT>(host.origin.Y + row)};
        DWORD done = 0;
        FillConsoleOutputCharacterA(host.screen, ' ', screenColumns, from, &done);
        FillConsoleOutputAttribute(host.screen, info.wAttributes, screenColumns, from, &done);
    }
    SetConsoleCursorPosition(host.screen, host.origin);
}

void placeCursor(int16_t row, int16_t column, bool visible) {
    host.screenUsed = true;
    if (!hasScreen()) {
        return;
    }
    const COORD at{static_cast<SHORT>(host.origin.X + column - 1),
                   static_cast<SHORT>(host.origin.Y + row - 1)};
    SetConsoleCursorPosition(host.screen, at);
    showCursor(visible);
}

void writeOut(const char* bytes, std::size_t count) {
    if (host.outputIsPipe) {
        host.pass.append(bytes, count);
        return;
    }
    while (count > 0) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(count < 0x10000 ? count : 0x10000);
        if (!WriteFile(host.output, bytes, chunk, &written, nullptr) || written == 0) {
            return;
        }
        bytes += written;
        count -= written;
    }
}

std::string_view lineEnd() {
    return "\r\n";
}

void idleWait(bool wakeOnKey, bool) {
    if (host.outputIsPipe) {
        handOverPass(passOutputKind(false, host.passCleared));
    }
    host.passCleared = false;
    const DWORD untilChange = millisecondsUntilClockTextChanges();
    if (host.inputIsNull) {
        Sleep(untilChange);
        return;
    }
    if (wakeOnKey && host.inputIsConsole) {
        if (host.repeatsLeft == 0) {
            WaitForSingleObject(host.input, untilChange);
        }
        return;
    }
    if (wakeOnKey && redirectedInputReady()) {
        return;
    }
    // A pipe cannot be waited on: bytes that come while sleeping are read after the wake.
    Sleep(untilChange);
}

void endProcess(uint8_t exitCode) {
    if (host.outputIsPipe) {
        // What came after the last rest is the closing screen; a reader that takes nothing
        // gets a second for it, and the run ends all the same.
        handOverPass(OutputKind::closing);
        constexpr DWORD drainMilliseconds = 1000;
        host.pipeWriter.drain(drainMilliseconds);
    }
    if (hasScreen() && host.screenUsed) {
        SetConsoleCursorInfo(host.screen, &host.cursorAtStart);
    }
    if (host.inputIsConsole) {
        SetConsoleMode(host.input, host.inputModeAtStart);
    }
    ExitProcess(exitCode);
}

// The milliseconds since Windows started, in sleep and hibernation included; setting the time of
// day does not move them. They advance in steps of the system timer's tick (about 16 ms).
std::optional<int64_t> readElapsedClock() {
    return static_cast<int64_t>(GetTickCount64());
}

}  // namespace console::platform
