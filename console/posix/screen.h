// What the program draws on its terminal, and the bytes that draw it.
//
// Sequences sent, all through the terminal's output (output.h), each pass's in one write:
//   ESC [ r ; c H       CUP, cursor to row r, column c
//   ESC [ H ESC [ 2 J   cursor home, then ED 2: erase the whole display
//   ESC [ ? 25 l        DECTCEM reset: hide the cursor
//   ESC [ ? 25 h        DECTCEM set: show the cursor
//   ESC [ ? 7 l         DECAWM reset: no autowrap while the program draws
//   ESC [ ? 7 h         DECAWM set: autowrap again at the end
// None is sent that changes nothing: the cursor is hidden or shown, and autowrap turned off, only
// when the terminal may not be so already (at the first paint, and again after a return to the
// foreground, a continue or a resize). A terminal of another size than 80 by 25 is shown the
// top-left part of the screen (screen_clip.h).
//
// A terminal that cannot place the cursor (TERM dumb or emacs) is sent no sequence at all and is
// never cleared: each text goes on a line of its own, so that every text stays readable.
//
// Out of the foreground nothing is sent: the screen memory keeps what the screen would show, and
// the whole screen is painted from it when the terminal is the program's again. One thing only is
// sent there, once after each loss of the terminal: the cursor shown and autowrap on again, which
// the shell that has the terminal by then expects (platform.cc says when).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/output_queue.h"
#include "console/posix/output.h"
#include "console/screen_size.h"
#include "console/terminal_rules/screen_clip.h"
#include "console/terminal_rules/screen_memory.h"

namespace console::posix {

class TerminalScreen {
  public:
    void attach(int fd, bool placesTheCursor);

    void clear();
    void place(int16_t row, int16_t column, bool visible);
    // A text of standard output, when standard output is this terminal.
    void write(std::string_view text);

    // The terminal is the program's now, or no longer is.
    void own(bool owned);
    // Whatever the terminal shows now (its size, the cursor, autowrap) may not be what the
    // program left there: the screen is painted again whole, at `size`.
    void paintAgain(TerminalSize size);

    // Ends the piece of the pass; a paint when the screen was cleared or painted during it.
    void endPass(bool closing);
    // Leaves the cursor shown and autowrap on; with `ownLine`, first puts the cursor at the start
    // of the line below what the screen shows, so that the shell's next output starts there.
    void leave(bool ownLine);
    OutputSink& output() { return output_; }

    // Out of the foreground: whether the cursor or autowrap is still as the program set it.
    bool hasChangesToGiveBack() const { return !owned_ && (cursorHiddenByUs_ || autowrapOffByUs_); }
    // Shows the cursor and turns autowrap on, with one write that never waits; what the terminal
    // does not take at once is dropped. Either way the changes count as given back.
    void giveBack();
    // Gives up giving them back.
    void forgetChanges();

  private:
    void appendPlacement(int16_t row, int16_t column);
    void appendCursor(bool visible);
    void appendAutowrapOff();
    // Something written that ended at `endedAt` was shown.
    void noteShown(bool somethingShown, ScreenPlace endedAt);

    OutputSink output_;
    bool placesTheCursor_ = true;
    bool owned_ = false;
    TerminalSize size_{screenRows, screenColumns};
    ScreenMemory shown_;
    ScreenPlace cursor_{1, 1};
    bool cursorHidden_ = false;  // as the program wants it
    bool used_ = false;
    bool paintedThisPass_ = false;
    bool paintWhenDrained_ = false;  // the queue dropped a piece: the screen is not what it shows
    // Whether the terminal has the cursor state and the autowrap the program last sent; false
    // until it has sent them, and again after anything that may have changed them.
    bool cursorStateSent_ = false;
    bool autowrapStateSent_ = false;
    // What the program changed and must put back at the end.
    bool cursorHiddenByUs_ = false;
    bool autowrapOffByUs_ = false;
    int16_t lowestRowShown_ = 0;  // of the terminal, since the last clear
    bool lineHasText_ = false;    // on a terminal that cannot place the cursor
    std::string unseen_;          // what a text would show, when it is not sent
};

}  // namespace console::posix
