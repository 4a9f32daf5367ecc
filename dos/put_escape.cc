// PUTESC: a test helper that puts one Escape keystroke (scan code 01h, character 1Bh) into the
// BIOS keyboard buffer with INT 16h function 05h, so that the next program finds it waiting.
// ERRORLEVEL 1 when the buffer was full.
#include "dos/bios_call.h"

int main(int, char**) {
    dos::Registers r;
    r.ax = 0x0500;
    r.cx = 0x011B;
    dos::callInterrupt<0x16>(r);
    return dos::lowByte(r.ax) == 0 ? 0 : 1;
}
