// Running another program from a test helper: the program named on the helper's command line,
// with the rest of that line as its command tail, through DOS's EXEC (INT 21h function 4B00h).
// The child inherits the helper's handles, so a redirection of the helper's output is its too.
#pragma once

#include <cstdint>

#include "dos/bios_call.h"

namespace dos {

// A DOS call that takes a segment in ES (functions 49h and 4Ah).
Registers callDosWithEs(uint16_t ax, uint16_t bx, uint16_t es);

// Shrinks the helper's own memory block to 64 KB, so that DOS has the rest to give the child.
bool keepOnly64Kilobytes();

class ChildProgram {
  public:
    // Takes the next byte of "PROGRAM.COM arguments" (blanks before the name are skipped); false
    // once there is no room for more.
    bool take(char byte);

    // Whether a name was taken.
    bool named() const { return nameLength_ > 0; }

    // The command tail as DOS passes it: a count byte, the text (with the blank that stood
    // before the arguments), a carriage return. Up to 126 bytes of text.
    char* tail() { return tail_; }

    // Runs the program and waits for its end; false when DOS could not start it. Its exit code
    // is then the low byte of INT 21h function 4Dh.
    bool run();

  private:
    char name_[80] = {};
    char tail_[128] = {};
    uint16_t nameLength_ = 0;
    uint16_t tailLength_ = 0;
    bool inArguments_ = false;
};

}  // namespace dos
