// A small heap on one block of memory: first fit from a free list kept in address order, with
// freed blocks merged into their free neighbours, so that however many texts a run makes and
// drops, the heap never wears down. Portable: nothing in it knows of DOS.
#pragma once

#include <cstddef>

namespace dos {

class FreeListHeap {
  public:
    // Takes the memory [begin, begin + size) as one free block; size may be 0.
    void reset(void* begin, std::size_t size);

    // A block of at least size bytes, aligned for any pointer; nullptr when none is free.
    void* allocate(std::size_t size);

    // Gives back a block from allocate; nullptr is ignored.
    void release(void* block);

    // The bytes in free blocks, headers included (for tests).
    std::size_t freeBytes() const;

  private:
    struct FreeBlock {
        std::size_t size;  // of the whole block, header included
        FreeBlock* next;
    };

    FreeBlock* first_ = nullptr;
};

}  // namespace dos
