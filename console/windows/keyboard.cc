#include "console/windows/keyboard.h"

#include <utility>

#include "console/windows/console.h"

namespace console::windows {
namespace {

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

}  // namespace

void Keyboard::find() {
    input_ = GetStdHandle(STD_INPUT_HANDLE);
    if (!isOpenHandle(input_)) {
        kind_ = Kind::none;
    } else if (GetConsoleMode(input_, &modeAtStart_)) {
        kind_ = Kind::console;
    } else {
        kind_ = isNullDevice(input_) ? Kind::none : Kind::redirected;
    }
}

void Keyboard::takeMode() {
    constexpr DWORD cooked = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                             ENABLE_VIRTUAL_TERMINAL_INPUT;
    SetConsoleMode(input_, modeAtStart_ & ~cooked);
    modeTaken_ = true;
}

void Keyboard::putBackMode() {
    if (modeTaken_) {
        SetConsoleMode(input_, modeAtStart_);
    }
}

platform::KeyRead Keyboard::poll() {
    switch (kind_) {
        case Kind::console:
            return pollConsole();
        case Kind::redirected:
            return pollRedirected();
        case Kind::none:
            break;
    }
    return {{}, false};
}

bool Keyboard::keyWaitingNow() {
    switch (kind_) {
        case Kind::console:
            return repeatsLeft_ > 0;
        case Kind::redirected:
            return redirectedInputReady();
        case Kind::none:
            break;
    }
    return false;
}

// Both a wait of no time and a peek: under wine, each of them alone can miss the first keys,
// which its console starts reading from the terminal only when asked.
bool Keyboard::consoleEventWaiting() {
    WaitForSingleObject(input_, 0);
    INPUT_RECORD event{};
    DWORD count = 0;
    return PeekConsoleInputA(input_, &event, 1, &count) && count > 0;
}

platform::KeyRead Keyboard::pollConsole() {
    if (!modeTaken_) {
        takeMode();
    }
    if (repeatsLeft_ > 0) {
        --repeatsLeft_;
        return {repeatedKey_, false};
    }
    while (consoleEventWaiting()) {
        INPUT_RECORD event{};
        DWORD count = 0;
        if (!ReadConsoleInputA(input_, &event, 1, &count) || count == 0) {
            break;
        }
        std::string text = keyText(event);
        if (!text.empty()) {
            const WORD repeats = event.Event.KeyEvent.wRepeatCount;
            repeatsLeft_ = repeats > 1 ? static_cast<WORD>(repeats - 1) : WORD{0};
            repeatedKey_ = text;
            return {std::move(text), false};
        }
    }
    return {{}, false};
}

// A pipe may have nothing yet; a file or device always gives a byte or its end. A pipe that
// cannot be peeked (under wine, one that comes from the host system) is never read: reading it
// could block the wait.
bool Keyboard::redirectedInputReady() {
    if (GetFileType(input_) != FILE_TYPE_PIPE) {
        return true;
    }
    DWORD available = 0;
    if (PeekNamedPipe(input_, nullptr, 0, nullptr, &available, nullptr)) {
        return available > 0;
    }
    return GetLastError() == ERROR_BROKEN_PIPE;  // the writer has gone: the end is there to read
}

platform::KeyRead Keyboard::pollRedirected() {
    if (!redirectedInputReady()) {
        return {{}, false};
    }
    char byte = 0;
    DWORD count = 0;
    if (ReadFile(input_, &byte, 1, &count, nullptr) && count == 1) {
        return {std::string(1, byte), false};
    }
    return {{}, true};  // the end of the input, or a closed pipe
}

}  // namespace console::windows
