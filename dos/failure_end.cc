/*
 * Ends a run that cannot go on: the registered function runs first, if there is one, then the
 * message goes out where memory ran short, then DOS ends the program.
 */
#include "dos/failure_end.h"

#include <cstdint>

#include "dos/bios_call.h"

// An absolute symbol whose address is the code (dos/CMakeLists.txt gives it to the linker).
extern "C" char __failure_exit_code[];

namespace dos {
namespace {

PutBack registeredPutBack = nullptr;

[[noreturn]] void endWithFailureCode() {
    // The symbol's address is itself the number, so nothing is read from there; the cast keeps its
    // low byte.
    endWithCode(static_cast<uint8_t>(reinterpret_cast<uintptr_t>(__failure_exit_code)));
}

void writeNotEnoughMemory() {
    static const char message[] = "Not enough memory\r\n";
    constexpr uint16_t standardError = 2;
    // The closing zero is left out: 19 of the 20 bytes go out.
    callDos(0x4000, standardError, sizeof message - 1, nearOffset(message));
}

}  // namespace

void putBackOnFailure(PutBack putBack) {
    registeredPutBack = putBack;
}

void endForWantOfMemory() {
    if (registeredPutBack != nullptr) {
        registeredPutBack();
    }
    writeNotEnoughMemory();
    endWithFailureCode();
}

void endOnFault() {
    if (registeredPutBack != nullptr) {
        registeredPutBack();
    }
    endWithFailureCode();
}

void refuseToStart() {
    writeNotEnoughMemory();
    endWithFailureCode();
}

}  // namespace dos
