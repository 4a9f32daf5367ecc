/*
 * Hands out and takes back pieces of one memory block through a linked list whose nodes lie in the
 * free memory itself. allocate cuts from the front of the first free block that is large enough;
 * release puts a block back at its place by address and joins it to the neighbours it touches.
 * Block sizes stay multiples of the alignment, so each block cut from another starts aligned too.
 */
#include "dos/free_list_heap.h"

#include <cstdint>

namespace dos {
namespace {

constexpr std::size_t alignment = alignof(void*);
// An allocated block keeps its size in front of the caller's bytes.
constexpr std::size_t headerSize = (sizeof(std::size_t) + alignment - 1) / alignment * alignment;

constexpr std::size_t roundedUp(std::size_t size) {
    return (size + alignment - 1) / alignment * alignment;
}

char* bytesOf(void* block) {
    return static_cast<char*>(block);
}

}  // namespace

void FreeListHeap::reset(void* begin, std::size_t size) {
    const auto address = reinterpret_cast<std::uintptr_t>(begin);
    const std::size_t skip = roundedUp(address) - address;
    first_ = nullptr;
    // Memory too small for one FreeBlock leaves the list empty, and allocate then gives nullptr.
    if (size < skip + sizeof(FreeBlock)) {
        return;
    }
    first_ = reinterpret_cast<FreeBlock*>(bytesOf(begin) + skip);
    first_->size = (size - skip) / alignment * alignment;
    first_->next = nullptr;
}

void* FreeListHeap::allocate(std::size_t size) {
    // Keeps the sum below from wrapping: SIZE_MAX plus the header would come out as a tiny block.
    if (size > SIZE_MAX / 2) {
        return nullptr;
    }
    std::size_t needed = roundedUp(size + headerSize);
    // Once released, the block must hold a size and a link: with 4-byte pointers allocate(0) needs
    // 4 bytes, raised to 8.
    if (needed < sizeof(FreeBlock)) {
        needed = roundedUp(sizeof(FreeBlock));
    }
    for (FreeBlock** link = &first_; *link != nullptr; link = &(*link)->next) {
        FreeBlock* block = *link;
        if (block->size < needed) {
            continue;
        }
        if (block->size - needed >= sizeof(FreeBlock)) {
            auto* rest = reinterpret_cast<FreeBlock*>(bytesOf(block) + needed);
            rest->size = block->size - needed;
            rest->next = block->next;
            *link = rest;
        } else {
            // A rest too small for a FreeBlock goes along with the block, and the recorded size
            // includes it so that release gives it back.
            needed = block->size;
            *link = block->next;
        }
        *reinterpret_cast<std::size_t*>(block) = needed;
        return bytesOf(block) + headerSize;
    }
    return nullptr;
}

void FreeListHeap::release(void* memory) {
    if (memory == nullptr) {
        return;
    }
    auto* block = reinterpret_cast<FreeBlock*>(bytesOf(memory) - headerSize);
    block->size = *reinterpret_cast<std::size_t*>(block);
    FreeBlock* previous = nullptr;
    FreeBlock* next = first_;
    // Stops at the first free block above this one, which keeps address order and leaves just two
    // neighbours to compare.
    while (next != nullptr && next < block) {
        previous = next;
        next = next->next;
    }
    block->next = next;
    // Joining upward comes first, so that the previous block then takes over a size and link that
    // already cover next.
    if (next != nullptr && bytesOf(block) + block->size == bytesOf(next)) {
        block->size += next->size;
        block->next = next->next;
    }
    if (previous == nullptr) {
        first_ = block;
    } else if (bytesOf(previous) + previous->size == bytesOf(block)) {
        previous->size += block->size;
        previous->next = block->next;
    } else {
        previous->next = block;
    }
}

std::size_t FreeListHeap::freeBytes() const {
    std::size_t total = 0;
    for (const FreeBlock* block = first_; block != nullptr; block = block->next) {
        total += block->size;
    }
    return total;
}

}  // namespace dos
