// Standard input as the keyboard on POSIX.
//
// A terminal on standard input is the console keyboard. While the program holds it, the terminal
// reads without canonical mode and echo, and without waiting; nothing else of its modes changes,
// so the interrupt, quit and suspend keys and flow control stay as the user set them (the program
// ignores SIGINT and SIGQUIT, so Ctrl+C and Ctrl+\ never end it). The modes are taken only while
// the terminal is the program's (terminal.h), and put back only if the program took them
// and the terminal still has them, so that modes another program set meanwhile are left to it.
//
// In a pipeline (standard output a pipe) the program takes no modes at all: a pager in the same
// pipeline saves the terminal's modes when it starts and puts back what it saved when it quits,
// whichever of the two started first, and modes the program had set then would stay behind. The
// keys are then read as the terminal hands them over, a line at a time in the user's usual modes,
// where Escape then Enter is the Escape key (key_decoder.h).
//
// A regular file or a pipe is read one byte a pass. The null device, an input that cannot be read
// at all (nohup's), a terminal that has hung up and another session's controlling terminal are no
// keyboard: no key can come from them that is the program's.
#pragma once

#include <cstdint>
#include <string>

#include "console/platform.h"
#include "console/posix/terminal.h"

namespace console::posix {

class Keyboard {
  public:
    // `keys`: whose the keys of a terminal on standard input are. `takesModes`: false in a
    // pipeline.
    void find(KeysOwner keys, bool takesModes);

    // Reads keys, and takes the terminal's modes, while the terminal is the program's; gives them
    // back when it is not. `mayHaveChanged`: after a stop, others may have set the modes meanwhile.
    void follow(bool terminalOwned, bool mayHaveChanged);
    void putBackModes();

    platform::KeyRead poll();
    // Whether standard input is a terminal, the only input from which Escape can come.
    bool isTerminal() const { return kind_ == Kind::terminal; }

    // The descriptor whose input ends a rest; -1 for none.
    int wakeDescriptor() const;
    // Bytes of a keystroke already read, which need no rest to come.
    bool bytesWaiting() const { return !pendingBytes_.empty(); }
    // What the last rest found: false when it passed with nothing on the wake descriptor.
    void restFoundInput(bool input) { mayBeWaiting_ = input; }

  private:
    enum class Kind : uint8_t { terminal, redirected, none };
    friend class TerminalBytes;

    platform::KeyRead pollTerminal();
    platform::KeyRead pollRedirected();
    bool inputReady(int timeoutMilliseconds);
    bool readTerminalBytes(std::string& into);
    void takeModes();

    Kind kind_ = Kind::none;
    bool ownedWithTheTerminal_ = false;
    bool takesModes_ = true;
    bool held_ = false;     // the terminal's modes are the program's now
    bool reading_ = false;  // the terminal's keys are the program's to read now
    bool gone_ = false;     // the terminal hung up
    bool mayBeWaiting_ = true;
    std::string pendingBytes_;
};

}  // namespace console::posix
