// SCRDUMP: a test helper that writes the 80-by-25 text screen as the video memory holds it
// (B800:0000, a character and an attribute byte per place) to the file named on its command
// line. ERRORLEVEL 1 when the file cannot be written.
#include <cstdint>

#include "dos/bios_call.h"

namespace {

constexpr uint16_t videoSegment = 0xB800;
constexpr uint16_t screenBytes = 80 * 25 * 2;

char screen[screenBytes];
char fileName[128];

// The command tail without its blanks, as a zero-terminated name.
void takeFileName() {
    uint16_t length = 0;
    dos::forEachCommandTailByte([&length](char byte) {
        if (byte != ' ') {
            fileName[length++] = byte;
        }
        return length + 1u < sizeof fileName;
    });
    fileName[length] = '\0';
}

}  // namespace

int main(int, char**) {
    takeFileName();
    for (uint16_t i = 0; i < screenBytes; ++i) {
        screen[i] = static_cast<char>(dos::readFarByte(videoSegment, i));
    }
    const dos::Registers created = dos::callDos(0x3C00, 0, 0, dos::nearOffset(fileName));
    if (created.carry) {
        return 1;
    }
    const uint16_t handle = created.ax;
    const dos::Registers written =
        dos::callDos(0x4000, handle, screenBytes, dos::nearOffset(screen));
    dos::callDos(0x3E00, handle);
    return written.carry || written.ax != screenBytes ? 1 : 0;
}
