// What the startup code leaves for the runtime: where the free memory of the program's segment
// lies, between the end of its image and the reserve kept for the stack.
#pragma once

#include <cstddef>

namespace dos {

struct FreeMemory {
    void* begin;
    std::size_t size;
};
FreeMemory freeMemory();

// Ends a run that the runtime cannot carry on (no memory left, a container past its limits)
// with failureExitCode, after putting the console back.
constexpr unsigned char failureExitCode = 255;
[[noreturn]] void endOnFailure();

}  // namespace dos
