// What the startup code leaves for the runtime: where the free memory of the program's segment
// lies, between the end of its image and the room kept for the stack.
#pragma once

#include <cstddef>

namespace dos {

struct FreeMemory {
    void* begin;
    std::size_t size;
};
FreeMemory freeMemory();

}  // namespace dos
