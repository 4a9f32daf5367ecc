// Calls of the DOS and PC BIOS services from the 16-bit programs: the registers go in and come
// back through one structure, with the carry and zero flags the services answer in.
//
// The code runs in real mode with CS = DS = ES = SS, so a near address is a 16-bit offset in
// the program's own segment. BP is saved around every call: some video BIOSes change it.
#pragma once

#include <cstdint>

namespace dos {

struct Registers {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
    uint16_t si = 0;
    uint16_t di = 0;
    bool carry = false;
    bool zero = false;
};

template <uint8_t interruptNumber>
inline void callInterrupt(Registers& r) {
    asm volatile(
        "pushl %%ebp\n\t"
        "int %[number]\n\t"
        "popl %%ebp"
        : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di), "=@ccc"(r.carry),
          "=@ccz"(r.zero)
        : [number] "i"(interruptNumber)
        : "memory");
}

// A service that takes AX to DX (SI and DI zero) and answers in the registers.
template <uint8_t interruptNumber>
inline Registers callWith(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    callInterrupt<interruptNumber>(r);
    return r;
}

inline Registers callDos(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    return callWith<0x21>(ax, bx, cx, dx);
}

inline uint8_t highByte(uint16_t word) {
    return static_cast<uint8_t>(word >> 8);
}

inline uint8_t lowByte(uint16_t word) {
    return static_cast<uint8_t>(word & 0xFFu);
}

inline uint16_t makeWord(uint8_t high, uint8_t low) {
    return static_cast<uint16_t>((high << 8) | low);
}

// The 16-bit offset of an object in the program's segment (the .COM image starts at 100h and
// ends below 10000h, so the cut loses nothing).
inline uint16_t nearOffset(const volatile void* object) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(object));
}

// A byte outside the program's segment, read through FS, which the compiled code never uses.
inline uint8_t readFarByte(uint16_t segment, uint16_t offset) {
    uint8_t value = 0;
    asm volatile(
        "movw %w[segment], %%fs\n\t"
        "movb %%fs:(%k[offset]), %[value]"
        : [value] "=q"(value)
        : [segment] "r"(segment), [offset] "r"(static_cast<uint32_t>(offset)));
    return value;
}

// The program's own segment: DS, the same as CS, ES and SS.
inline uint16_t dataSegment() {
    uint16_t segment = 0;
    asm("movw %%ds, %w0" : "=r"(segment));
    return segment;
}

// Hands each byte of the command tail (the program segment prefix from 81h to FFh) to `take`, up
// to the carriage return or zero byte that ends it, or until `take` answers false.
template <typename TakeByte>
inline void forEachCommandTailByte(TakeByte take) {
    constexpr uint16_t commandTailOffset = 0x81;
    constexpr uint16_t commandTailEnd = 0x100;
    const uint16_t segment = dataSegment();
    for (uint16_t offset = commandTailOffset; offset < commandTailEnd; ++offset) {
        const auto byte = static_cast<char>(readFarByte(segment, offset));
        if (byte == '\r' || byte == '\0' || !take(byte)) {
            return;
        }
    }
}

// An interrupt vector: the handler's segment and offset.
struct FarAddress {
    uint16_t segment;
    uint16_t offset;
};

// INT 21h function 35h answers in ES:BX; ES is put back at once, the compiled code relies on it.
inline FarAddress interruptVector(uint8_t number) {
    FarAddress handler{0, 0};
    asm volatile(
        "pushw %%es\n\t"
        "int $0x21\n\t"
        "movw %%es, %w0\n\t"
        "popw %%es"
        : "=r"(handler.segment), "=b"(handler.offset)
        : "a"(makeWord(0x35, number))
        : "memory");
    return handler;
}

// INT 21h function 25h takes the handler in DS:DX.
inline void setInterruptVector(uint8_t number, FarAddress handler) {
    asm volatile(
        "pushw %%ds\n\t"
        "movw %w0, %%ds\n\t"
        "int $0x21\n\t"
        "popw %%ds"
        :
        : "r"(handler.segment), "d"(handler.offset), "a"(makeWord(0x25, number))
        : "memory");
}

[[noreturn]] inline void endWithCode(uint8_t code) {
    callDos(makeWord(0x4C, code));
    __builtin_unreachable();
}

}  // namespace dos
