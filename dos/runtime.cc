// The C++ runtime of the freestanding build: operator new and delete on the program's heap, and
// the few library error paths that the containers reference, which end the run at once (the
// build has no exceptions): for want of memory with its message, for a fault without.
#include <cstddef>
#include <new>

#include "dos/failure_end.h"
#include "dos/free_list_heap.h"
#include "dos/startup.h"

namespace dos {
namespace {

FreeListHeap& programHeap() {
    static FreeListHeap heap;
    static bool started = false;
    if (!started) {
        const FreeMemory memory = freeMemory();
        heap.reset(memory.begin, memory.size);
        started = true;
    }
    return heap;
}

void* allocateOrEnd(std::size_t size) {
    void* block = programHeap().allocate(size);
    if (block == nullptr) {
        endForWantOfMemory();
    }
    return block;
}

}  // namespace
}  // namespace dos

void* operator new(std::size_t size) {
    return dos::allocateOrEnd(size);
}
void* operator new[](std::size_t size) {
    return dos::allocateOrEnd(size);
}
void operator delete(void* block) noexcept {
    dos::programHeap().release(block);
}
void operator delete[](void* block) noexcept {
    dos::programHeap().release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    dos::programHeap().release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    dos::programHeap().release(block);
}

namespace std {

void __throw_bad_alloc() {
    dos::endForWantOfMemory();
}
void __throw_bad_array_new_length() {
    dos::endForWantOfMemory();
}
// A text or an array longer than the memory could ever hold.
void __throw_length_error(const char*) {
    dos::endForWantOfMemory();
}
void __throw_logic_error(const char*) {
    dos::endOnFault();
}
void __throw_out_of_range(const char*) {
    dos::endOnFault();
}
void __throw_out_of_range_fmt(const char*, ...) {
    dos::endOnFault();
}

}  // namespace std

// Destructors of static objects: a program ends through INT 21h function 4Ch and never runs
// them, so none is registered.
extern "C" {
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) {
    return 0;
}
}
