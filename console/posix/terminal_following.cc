/*
 * Brings the screen and the keyboard into line with who holds the terminal now, and returns
 * whether the program does, for comparison at the next call.
 */
#include "console/posix/terminal_following.h"

namespace console::posix {

void giveBackTheScreen(TerminalScreen& screen, const FoundTerminal& terminal,
                       TerminalHolder holder) {
    if (holder != TerminalHolder::shell || !screen.hasChangesToGiveBack()) {
        return;
    }
    if (stopsBackgroundOutput(terminal)) {
        screen.forgetChanges();
    } else {
        screen.giveBack();
    }
}

bool followTheTerminal(TerminalScreen& screen, Keyboard& keyboard, const FoundTerminal& terminal,
                       bool owned, const TerminalLook& look) {
    const bool ownedNow = look.holder == TerminalHolder::program;
    const bool changed = ownedNow != owned;
    screen.own(ownedNow);
    keyboard.follow(ownedNow, look.continued);
    if (ownedNow && (changed || look.continued || look.resized)) {
        screen.paintAgain(terminalSize(terminal));
    }
    // Must follow own(): hasChangesToGiveBack() is true only once the screen knows that it lost
    // the terminal.
    giveBackTheScreen(screen, terminal, look.holder);
    return ownedNow;
}

}  // namespace console::posix
