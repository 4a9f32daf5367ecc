// Which console the program has on Windows: the standard handles it was given, the console
// screen buffer it draws on, and the Ctrl+C and Ctrl+Break signals, which never end it.
#pragma once

#include <windows.h>

#include "console/terminal_rules/terminal_use.h"

namespace console::windows {

// A handle that stands for something: GetStdHandle gives NULL or INVALID_HANDLE_VALUE where the
// program was started without one.
bool isHandle(HANDLE handle);

// A handle of a file, pipe or device that is open: neither NULL nor INVALID_HANDLE_VALUE, and one
// that Windows knows (a handle number that stands for nothing in this process is not).
bool isOpenHandle(HANDLE handle);

// The null device (NUL) is a character device as the console is, but has no console mode.
bool isNullDevice(HANDLE handle);

// A handle of the console: its input or one of its screen buffers.
bool isConsole(HANDLE handle);

// The facts of the sharing rule (terminal_use.h) for the console: whether standard input and
// standard output are it. A console belongs to no session that could hold it against the program.
TerminalFacts consoleFacts(HANDLE input, HANDLE output);

// The console screen buffer: `output` when that is the console, else CONOUT$;
// INVALID_HANDLE_VALUE when the program has no console at all.
HANDLE openScreenBuffer(HANDLE output);

// Ctrl+C and Ctrl+Break are ignored for the whole run.
void ignoreControlSignals();

}  // namespace console::windows
