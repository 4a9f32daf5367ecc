// The ownership rule of terminal.h followed once a pass, and at the end: the screen drawn on and
// the keys read only while the terminal is the program's, the whole screen painted when it is the
// program's again or may show something else (after a continue or a resize), and the cursor and
// autowrap given back once the shell has it (platform.cc tells the whole contract).
//
// The questions that cost a system call each (the terminal's size, whether it stops background
// output) are asked of terminal.h only when the answer is needed.
#pragma once

#include "console/posix/keyboard.h"
#include "console/posix/screen.h"
#include "console/posix/terminal.h"

namespace console::posix {

// What one look at the terminal found.
struct TerminalLook {
    TerminalHolder holder;
    bool continued;  // the program went on after a stop
    bool resized;
};

// Out of the foreground: the cursor and autowrap given back once the shell has the terminal.
void giveBackTheScreen(TerminalScreen& screen, const FoundTerminal& terminal,
                       TerminalHolder holder);

// The screen and the keyboard as the look found the terminal, which the program held (`owned`)
// at the last look; returns whether the program holds it now.
bool followTheTerminal(TerminalScreen& screen, Keyboard& keyboard, const FoundTerminal& terminal,
                       bool owned, const TerminalLook& look);

}  // namespace console::posix
