// Standard input as the keyboard on Windows.
//
// A console input handle is the console keyboard: from the first key read to the end without
// processed input (so Ctrl+C is a key and not a signal), line input or echo, read as key events
// without waiting; the input mode found at start is put back at the end. A program that reads no
// keys (morvante) leaves the mode alone: a console echoes only what a program reads, so no
// ending, not even a forced one, can leave the mode changed. The null device (NUL) and a missing
// input (the program was started without one: NULL, INVALID_HANDLE_VALUE, or a handle that stands
// for nothing, as a detached process may get) are no keyboard: nothing is ever read, and the wait
// goes on. Any other input, a file, a pipe or another device, is read byte by byte.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "console/platform.h"

namespace console::windows {

class Keyboard {
  public:
    void find();
    void putBackMode();

    platform::KeyRead poll();
    // Whether standard input is a console input, the only input from which Escape can come.
    bool isConsole() const { return kind_ == Kind::console; }

    // A key, or the end of a redirected input, that the next poll takes without waiting.
    bool keyWaitingNow();
    // The console input to wait on for the next key; nullptr where there is none to wait on (a
    // pipe or a file cannot be waited on, NUL has no keys).
    HANDLE waitableInput() const { return kind_ == Kind::console ? input_ : nullptr; }

  private:
    platform::KeyRead pollConsole();
    platform::KeyRead pollRedirected();
    bool consoleEventWaiting();
    void takeMode();
    bool redirectedInputReady();

    enum class Kind : uint8_t { none, console, redirected };

    HANDLE input_ = INVALID_HANDLE_VALUE;
    Kind kind_ = Kind::none;
    DWORD modeAtStart_ = 0;
    bool modeTaken_ = false;
    std::string repeatedKey_;  // a key event can stand for several keystrokes
    WORD repeatsLeft_ = 0;
};

}  // namespace console::windows
