// The console services on the Windows console, put together from their parts:
//   console        which console the program has: its handles, NUL, the Ctrl signals
//   screen         what it draws there, through the console's own functions, clipped to the
//                  console window and painted again after a resize
//   keyboard       standard input as the keyboard, and the console's input mode
//   output         standard output, a pipe written by a thread of its own (pipe_writer)
//   clock          the time of day in local time
//   elapsed_clock  the clock that no setting of the time of day moves
//   rest           the rest between passes
//
// The console is drawn on only where the sharing rule (terminal_use.h) says: with neither standard
// input nor standard output the console, as in `START /B zephra.exe ... <NUL >NUL` beside a
// prompt, it is left alone, its screen, cursor and modes as cmd has them.
//
// The command tail is the program's arguments as the C runtime splits the command line (quotes
// taken off, a quoted word may hold blanks), joined with single blanks.
#include "console/platform.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "console/command_words.h"
#include "console/windows/clock.h"
#include "console/windows/console.h"
#include "console/windows/keyboard.h"
#include "console/windows/output.h"
#include "console/windows/rest.h"
#include "console/windows/screen.h"

namespace console::platform {
namespace {

std::string commandTail;
windows::StandardOutput output;
windows::ConsoleScreen screen;
windows::Keyboard keyboard;
bool clearedThisPass = false;

}  // namespace

void start(int argc, char** argv) {
    windows::ignoreControlSignals();
    commandTail = joinedArguments(argc, argv);
    output.open(GetStdHandle(STD_OUTPUT_HANDLE));
    if (terminalUse(windows::consoleFacts(GetStdHandle(STD_INPUT_HANDLE), output.handle())) ==
        TerminalUse::used) {
        screen.open(output.handle());
    }
    keyboard.find();
}

std::string rawCommandTail() {
    return commandTail;
}

ClockReading readClock() {
    return windows::readLocalClock();
}

KeyRead pollKey() {
    return keyboard.poll();
}

bool hasKeyboard() {
    return keyboard.isConsole();
}

void clearScreen() {
    clearedThisPass = true;
    screen.clear();
}

void placeCursor(int16_t row, int16_t column, bool visible) {
    screen.place(row, column, visible);
}

void writeOut(const char* bytes, std::size_t count) {
    if (screen.showsTexts()) {
        screen.write({bytes, count});
    } else {
        output.write(bytes, count);
    }
}

std::string_view lineEnd() {
    return "\r\n";
}

void endPass() {
    output.endPass(clearedThisPass);
    clearedThisPass = false;
}

void idleWait(bool wakeOnKey, bool) {
    windows::rest(keyboard, wakeOnKey);
    screen.followWindow();
}

void endProcess(uint8_t exitCode) {
    output.close();
    screen.putBackCursor();
    keyboard.putBackMode();
    ExitProcess(exitCode);
}

}  // namespace console::platform
