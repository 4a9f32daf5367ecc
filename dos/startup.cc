// The start of a .COM program. DOS loads the image at offset 100h of one segment, with CS, DS,
// ES and SS all on it and SP near its top. The memory block DOS gave the program may end below
// the top of that segment (a block of less than 64 KB, as resident programs or LOADFIX leave),
// and nothing past its end is the program's: the stack is moved down to the block's end, and
// a block without room for the image, .bss, the heap and the stack the programs need
// (__heap_need and __stack_need, com.ld) is refused with "Not enough memory" before anything is
// written to it. The compiled code addresses through 32-bit registers, so the stack pointer is
// widened first; then .bss is zeroed, the global constructors run and main called. A program
// that returns from main ends through INT 21h function 4Ch with main's result. Nothing here or
// in the programs uses a maths coprocessor: they run on any 386.
#include "dos/startup.h"

#include <cstddef>
#include <cstdint>

#include "dos/bios_call.h"
#include "dos/failure_end.h"

// Placed by the linker script.
extern "C" {
extern char __bss_start[];
extern char __bss_end[];
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();
// Absolute symbols: their addresses are the byte counts.
extern char __heap_need[];
extern char __stack_need[];
}

int main(int argc, char** argv);

namespace {

uint32_t stackAtStart = 0;

std::uintptr_t stackNeed() {
    return reinterpret_cast<std::uintptr_t>(__stack_need);
}

bool blockHoldsTheRun(uint32_t stackTop) {
    const std::uintptr_t need = reinterpret_cast<std::uintptr_t>(__bss_end) +
                                reinterpret_cast<std::uintptr_t>(__heap_need) + stackNeed();
    return need <= stackTop;
}

void zeroBss() {
    for (char* byte = __bss_start; byte != __bss_end; ++byte) {
        *byte = 0;
    }
}

}  // namespace

extern "C" [[noreturn]] void startProgram(uint32_t stackPointer) {
    if (!blockHoldsTheRun(stackPointer)) {
        dos::refuseToStart();  // .bss may lie past the block: not even zeroed
    }
    zeroBss();
    stackAtStart = stackPointer;
    for (auto* constructor = __init_array_start; constructor != __init_array_end; ++constructor) {
        (*constructor)();
    }
    char* noArguments[] = {nullptr};
    dos::endWithCode(static_cast<uint8_t>(main(0, noArguments)));
}

namespace dos {

// At least __heap_need bytes: the startup has refused a block with less.
FreeMemory freeMemory() {
    const auto begin = reinterpret_cast<std::uintptr_t>(__bss_end);
    const std::uintptr_t end = stackAtStart - stackNeed();
    return {__bss_end, end - begin};
}

}  // namespace dos

// The entry at offset 100h. The word at PSP offset 2 is the segment just past the memory block;
// below 64 KB from the program's segment, the stack pointer is put no higher than the block's
// end (in bytes from the segment's start). Then the stack pointer is widened to 32 bits, the
// direction flag cleared, and the stack pointer handed to startProgram as the one argument
// (cdecl, on the stack).
asm(R"(
    .section .text.entry, "ax"
    .globl _start
_start:
    movw 2, %ax
    movw %cs, %dx
    subw %dx, %ax
    cmpw $0x1000, %ax
    jae 1f
    shlw $4, %ax
    cmpw %ax, %sp
    jbe 1f
    movw %ax, %sp
1:
    movzwl %sp, %esp
    cld
    pushl %esp
    calll startProgram
)");
