// The start of a .COM program. DOS loads the image at offset 100h of one segment, with CS, DS,
// ES and SS all on it and SP near its top. The compiled code addresses through 32-bit registers,
// so the stack pointer is widened first; then .bss is zeroed, the global constructors run and
// main called. A program that returns from main ends through INT 21h function 4Ch with main's
// result. Nothing here or in the programs uses a maths coprocessor: they run on any 386.
#include "dos/startup.h"

#include <cstddef>
#include <cstdint>

#include "dos/bios_call.h"

// Placed by the linker script.
extern "C" {
extern char __bss_start[];
extern char __bss_end[];
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();
}

int main(int argc, char** argv);

namespace {

// Kept free below the stack's start for the stack of the run.
constexpr std::size_t stackReserve = 8 * 1024;

uint32_t stackAtStart = 0;

void zeroBss() {
    for (char* byte = __bss_start; byte != __bss_end; ++byte) {
        *byte = 0;
    }
}

}  // namespace

extern "C" [[noreturn]] void startProgram(uint32_t stackPointer) {
    zeroBss();
    stackAtStart = stackPointer;
    for (auto* constructor = __init_array_start; constructor != __init_array_end; ++constructor) {
        (*constructor)();
    }
    char* noArguments[] = {nullptr};
    dos::endWithCode(static_cast<uint8_t>(main(0, noArguments)));
}

namespace dos {

FreeMemory freeMemory() {
    const auto begin = reinterpret_cast<std::uintptr_t>(__bss_end);
    const std::uintptr_t end = stackAtStart > stackReserve ? stackAtStart - stackReserve : 0;
    if (end <= begin) {
        return {__bss_end, 0};
    }
    return {__bss_end, end - begin};
}

}  // namespace dos

// The entry at offset 100h: the stack pointer widened to 32 bits, direction flag cleared, and
// its value handed to startProgram as the one argument (cdecl, on the stack).
asm(R"(
    .section .text.entry, "ax"
    .globl _start
_start:
    movzwl %sp, %esp
    cld
    pushl %esp
    calll startProgram
)");
