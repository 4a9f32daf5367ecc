#include "dos/child_program.h"

#include <cstdint>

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

namespace dos {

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

bool keepOnly64Kilobytes() {
    constexpr uint16_t ownParagraphs = 0x1000;
    return !callDosWithEs(0x4A00, ownParagraphs, dataSegment()).carry;
}

bool ChildProgram::take(char byte) {
    if (!inArguments_ && byte == ' ' && nameLength_ == 0) {
        return true;
    }
    if (!inArguments_ && byte != ' ') {
        name_[nameLength_++] = byte;
        name_[nameLength_] = '\0';
        return nameLength_ + 1u < sizeof name_;
    }
    inArguments_ = true;
    tail_[1 + tailLength_++] = byte;
    tail_[0] = static_cast<char>(tailLength_);
    tail_[1 + tailLength_] = '\r';
    return tailLength_ + 2u < sizeof tail_;
}

namespace {

// The EXEC parameter block: the environment (0, a copy of the helper's), the command tail and
// the two file control blocks of the helper's segment prefix, each as offset and segment.
uint16_t parameters[7];

}  // namespace

bool ChildProgram::run() {
    if (tail_[0] == 0) {
        tail_[1] = '\r';
    }
    const uint16_t segment = dataSegment();
    constexpr uint16_t firstFcb = 0x5C;
    constexpr uint16_t secondFcb = 0x6C;
    const uint16_t block[7] = {0,       nearOffset(tail_), segment, firstFcb,
                               segment, secondFcb,         segment};
    for (int i = 0; i < 7; ++i) {
        parameters[i] = block[i];
    }
    return execProgram(nearOffset(name_), nearOffset(parameters)) == 0;
}

}  // namespace dos
