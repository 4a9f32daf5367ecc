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

extern "C" {
// INT 21h function 4B00h, which may change every register but CS and IP: DS, ES and SS are set
// from CS again and the stack pointer reloaded. Returns the carry flag.
uint32_t execProgram(uint32_t nameOffset, uint32_t parametersOffset);
}

asm(R"(
    .text
    .globl execProgram
execProgram:
    pushal
    movl %esp, %cs:execStack
    movw 36(%esp), %dx
    movw 40(%esp), %bx
    movw $0x4B00, %ax
    int $0x21
    setc %cs:execCarry
    movw %cs, %ax
    movw %ax, %ss
    movl %cs:execStack, %esp
    movw %ax, %ds
    movw %ax, %es
    popal
    movzbl execCarry, %eax
    ret
    .data
execStack:
    .long 0
execCarry:
    .byte 0
)");

namespace {

using dos::callDos;
using dos::nearOffset;
using dos::Registers;

constexpr uint16_t ownParagraphs = 0x1000;  // 64 KB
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

// A DOS call that takes a segment in ES (functions 49h and 4Ah).
Registers callDosWithEs(uint16_t ax, uint16_t bx, uint16_t es) {
    Registers r;
    r.ax = ax;
    r.bx = bx;
    asm volatile(
        "pushw %%es\n\t"
        "movw %w[es], %%es\n\t"
        "int $0x21\n\t"
        "popw %%es"
        : "+a"(r.ax), "+b"(r.bx), "=@ccc"(r.carry)
        : [es] "r"(es)
        : "memory");
    return r;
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
    if (callDosWithEs(0x4A00, ownParagraphs, dos::dataSegment()).carry) {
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

char programName[80];
char commandTail[128];  // count, text, carriage return
uint16_t kilobytes = 0;

// "kilobytes PROGRAM.COM arguments": the number, the name (zero-terminated) and the rest, which
// keeps its leading blank as a command tail does.
bool readCommandLine() {
    uint16_t field = 0;
    uint16_t nameLength = 0;
    uint16_t tailLength = 0;
    dos::forEachCommandTailByte([&](char byte) {
        if (field == 0 && byte == ' ') {
            return true;
        }
        if (field == 0 && byte >= '0' && byte <= '9') {
            kilobytes = static_cast<uint16_t>(kilobytes * 10 + (byte - '0'));
            return true;
        }
        if (field == 0) {
            field = 1;
        }
        if (field == 1 && byte != ' ') {
            programName[nameLength++] = byte;
            return nameLength + 1u < sizeof programName;
        }
        field = 2;
        commandTail[1 + tailLength++] = byte;
        return tailLength + 2u < sizeof commandTail;
    });
    programName[nameLength] = '\0';
    commandTail[0] = static_cast<char>(tailLength);
    commandTail[1 + tailLength] = '\r';
    return kilobytes > 0 && nameLength > 0;
}

char tailFile[80];

// " @FILE": the command tail is the bytes of FILE.
bool readTailFile() {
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

// The EXEC parameter block: the environment (0, a copy of this one), the command tail and the
// two file control blocks, each as offset and segment.
uint16_t parameters[7];

bool runProgram() {
    const uint16_t segment = dos::dataSegment();
    constexpr uint16_t firstFcb = 0x5C;
    constexpr uint16_t secondFcb = 0x6C;
    const uint16_t block[7] = {
        0, nearOffset(commandTail), segment, firstFcb, segment, secondFcb, segment};
    for (int i = 0; i < 7; ++i) {
        parameters[i] = block[i];
    }
    return execProgram(nearOffset(programName), nearOffset(parameters)) == 0;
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
    const bool ran = runProgram();
    putBackStandardError(savedError);
    const uint8_t exitCode = dos::lowByte(callDos(0x4D00).ax);
    const bool dumped = writeDump(layout);
    callDosWithEs(0x4900, 0, layout.marked);
    return ran && dumped ? exitCode : helperFailed;
}
