// The pieces of the C++ runtime that the programs reach, for the POSIX build, which links the C++
// library into the programs. The programs have no exceptions: where the library's own pieces
// would throw (no memory, a container past its limits), these end the run at once. The library's
// own pieces would also bring in the whole exception machinery, and with it calls into the C
// library that the programs never make but that would ask for the newest C library of the build
// machine (the unwinder's _dl_find_object, random_device's arc4random), and so raise what the
// packages require for nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void endForWantOfMemory() {
    std::abort();
}

void* allocateOrEnd(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        endForWantOfMemory();
    }
    return block;
}

}  // namespace

void* operator new(std::size_t size) {
    return allocateOrEnd(size);
}
void* operator new[](std::size_t size) {
    return allocateOrEnd(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

// The names are the C++ library's and the ABI's own, reserved to the implementation: these take
// the place of its versions.
// NOLINTBEGIN(bugprone-reserved-identifier)
namespace std {

void __throw_bad_alloc() {
    endForWantOfMemory();
}
void __throw_bad_array_new_length() {
    endForWantOfMemory();
}
void __throw_length_error(const char*) {
    endForWantOfMemory();
}
void __throw_logic_error(const char*) {
    std::abort();
}
void __throw_out_of_range(const char*) {
    std::abort();
}
void __throw_out_of_range_fmt(const char*, ...) {
    std::abort();
}

}  // namespace std

// The guards of function-local statics: each program has one thread, so a guard is a flag.
extern "C" {
int __cxa_guard_acquire(uint64_t* guard) {
    return *reinterpret_cast<const uint8_t*>(guard) == 0 ? 1 : 0;
}
void __cxa_guard_release(uint64_t* guard) {
    *reinterpret_cast<uint8_t*>(guard) = 1;
}
void __cxa_guard_abort(uint64_t*) {}
}
// NOLINTEND(bugprone-reserved-identifier)
