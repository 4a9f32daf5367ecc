// MEMHOLE: a test helper that runs a program in a memory block of a chosen size with a marked
// block right above it, and writes what the run left in both to HOLE.BIN:
//
//   MEMHOLE kilobytes PROGRAM.COM [arguments]
//   MEMHOLE kilobytes PROGRAM.COM @FILE       (the arguments are the bytes of FILE, up to 126)
//
// It keeps 64 KB for itself, takes a block of `kilobytes` (the hole) and all the memory above it
// (the marked block), paints both with a pattern, and gives the hole back, so that DOS gives the
// program the hole (less the copy of the environment it puts first). Standard error of the
// program goes to ERR.TXT. Afterwards HOLE.BIN holds "HOLE", the segments of the hole and of the
// marked block and the hole's size in paragraphs (16-bit words each), then the bytes of the hole
// and of the 64 KB after it (the marked block's header first), as the run left them. ERRORLEVEL
// is the program's exit code, or 255 when MEMHOLE itself could not do its part.
#include <cstdint>

#include "dos/bios_call.h"
#include "dos/child_program.h"

namespace {

using dos::callDos;
using dos::callDosWithEs;
using dos::nearOffset;
using dos::Registers;

constexpr uint32_t afterHoleBytes = 0x10000;
constexpr uint8_t helperFailed = 255;

// The pattern at a byte of the dump; the tests compute the same.
uint8_t paint(uint32_t offset) {
    return static_cast<uint8_t>((offset * 0x9Du) ^ (offset >> 7) ^ 0xA5u);
}

void writeFarByte(uint16_t segment, uint16_t offset, uint8_t value) {
    asm volatile(
        "movw %w[segment], %%fs\n\t"
        "movb %[value], %%fs:(%k[offset])"
        :
        : [segment] "r"(segment), [offset] "r"(static_cast<uint32_t>(offset)), [value] "q"(value)
        : "memory");
}

struct Layout {
    uint16_t hole = 0;
    uint16_t holeParagraphs = 0;
    uint16_t marked = 0;
};

// The byte `offset` bytes after the start of segment `base`.
void toSegmentAndOffset(uint16_t base, uint32_t offset, uint16_t& segment, uint16_t& within) {
    segment = static_cast<uint16_t>(base + (offset >> 4));
    within = static_cast<uint16_t>(offset & 15u);
}

uint32_t dumpBytes(const Layout& layout) {
    return uint32_t{layout.holeParagraphs} * 16u + afterHoleBytes;
}

// Paints the hole and the marked block, all but the marked block's header (its first paragraph
// after the hole), which DOS keeps.
void paintLayout(const Layout& layout) {
    const uint32_t headerStart = uint32_t{layout.holeParagraphs} * 16u;
    for (uint32_t offset = 0; offset < dumpBytes(layout); ++offset) {
        if (offset >= headerStart && offset < headerStart + 16) {
            continue;
        }
        uint16_t segment = 0;
        uint16_t within = 0;
        toSegmentAndOffset(layout.hole, offset, segment, within);
        writeFarByte(segment, within, paint(offset));
    }
}

bool makeLayout(uint16_t kilobytes, Layout& layout) {
    if (!dos::keepOnly64Kilobytes()) {
        return false;
    }
    layout.holeParagraphs = static_cast<uint16_t>(kilobytes * 64u);
    const Registers hole = callDos(0x4800, layout.holeParagraphs);
    if (hole.carry) {
        return false;
    }
    layout.hole = hole.ax;
    const Registers largest = callDos(0x4800, 0xFFFF);
    const Registers marked = callDos(0x4800, largest.bx);
    if (marked.carry || marked.bx < 0x1000) {
        return false;
    }
    layout.marked = marked.ax;
    paintLayout(layout);
    return !callDosWithEs(0x4900, 0, layout.hole).carry;
}

dos::ChildProgram child;
uint16_t kilobytes = 0;

// "kilobytes PROGRAM.COM arguments": the number, then the program and its arguments.
bool readCommandLine() {
    bool inNumber = true;
    dos::forEachCommandTailByte([&](char byte) {
        if (inNumber && byte == ' ') {
            return true;
        }
        if (inNumber && byte >= '0' && byte <= '9') {
            kilobytes = static_cast<uint16_t>(kilobytes * 10 + (byte - '0'));
            return true;
        }
        inNumber = false;
        return child.take(byte);
    });
    return kilobytes > 0 && child.named();
}

char tailFile[80];

// " @FILE": the command tail is the bytes of FILE.
bool readTailFile() {
    char* const commandTail = child.tail();
    const auto length = static_cast<uint16_t>(commandTail[0]);
    if (length < 2 || commandTail[1] != ' ' || commandTail[2] != '@') {
        return true;
    }
    uint16_t nameLength = 0;
    for (uint16_t i = 3; i <= length && nameLength + 1u < sizeof tailFile; ++i) {
        tailFile[nameLength++] = commandTail[i];
    }
    tailFile[nameLength] = '\0';
    const Registers opened = callDos(0x3D00, 0, 0, nearOffset(tailFile));
    if (opened.carry) {
        return false;
    }
    constexpr uint16_t longestTail = 126;
    const Registers read = callDos(0x3F00, opened.ax, longestTail, nearOffset(commandTail + 1));
    callDos(0x3E00, opened.ax);
    if (read.carry) {
        return false;
    }
    commandTail[0] = static_cast<char>(read.ax);
    commandTail[1 + read.ax] = '\r';
    return true;
}

const char errorFile[] = "ERR.TXT";
const char dumpFile[] = "HOLE.BIN";
constexpr uint16_t standardError = 2;

// Standard error to ERR.TXT; gives a copy of the old one, to be put back.
bool redirectStandardError(uint16_t& saved) {
    const Registers created = callDos(0x3C00, 0, 0, nearOffset(errorFile));
    if (created.carry) {
        return false;
    }
    saved = callDos(0x4500, standardError).ax;
    callDos(0x4600, created.ax, standardError);
    callDos(0x3E00, created.ax);
    return true;
}

void putBackStandardError(uint16_t saved) {
    callDos(0x4600, saved, standardError);
    callDos(0x3E00, saved);
}

char chunk[512];

bool writeDump(const Layout& layout) {
    const Registers created = callDos(0x3C00, 0, 0, nearOffset(dumpFile));
    if (created.carry) {
        return false;
    }
    const uint16_t handle = created.ax;
    const char magic[] = "HOLE";
    const uint16_t words[3] = {layout.hole, layout.marked, layout.holeParagraphs};
    for (int i = 0; i < 4; ++i) {
        chunk[i] = magic[i];
    }
    for (int i = 0; i < 3; ++i) {
        chunk[4 + 2 * i] = static_cast<char>(dos::lowByte(words[i]));
        chunk[5 + 2 * i] = static_cast<char>(dos::highByte(words[i]));
    }
    constexpr uint16_t headerBytes = 10;
    bool written = !callDos(0x4000, handle, headerBytes, nearOffset(chunk)).carry;
    const uint32_t total = dumpBytes(layout);
    for (uint32_t offset = 0; written && offset < total; offset += sizeof chunk) {
        const uint32_t left = total - offset;
        const auto count = static_cast<uint16_t>(left < sizeof chunk ? left : sizeof chunk);
        for (uint16_t i = 0; i < count; ++i) {
            uint16_t segment = 0;
            uint16_t within = 0;
            toSegmentAndOffset(layout.hole, offset + i, segment, within);
            chunk[i] = static_cast<char>(dos::readFarByte(segment, within));
        }
        const Registers r = callDos(0x4000, handle, count, nearOffset(chunk));
        written = !r.carry && r.ax == count;
    }
    callDos(0x3E00, handle);
    return written;
}

}  // namespace

int main(int, char**) {
    Layout layout;
    uint16_t savedError = 0;
    if (!readCommandLine() || !readTailFile() || !makeLayout(kilobytes, layout) ||
        !redirectStandardError(savedError)) {
        return helperFailed;
    }
    const bool ran = child.run();
    putBackStandardError(savedError);
    const uint8_t exitCode = dos::lowByte(callDos(0x4D00).ax);
    const bool dumped = writeDump(layout);
    callDosWithEs(0x4900, 0, layout.marked);
    return ran && dumped ? exitCode : helperFailed;
}
