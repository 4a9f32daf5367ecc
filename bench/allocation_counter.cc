// Counts the heap allocations of a process, for the benchmark: preloaded (LD_PRELOAD), it stands
// in front of the C library's malloc, calloc and realloc and counts each call in an 8-byte counter
// in the file that ALLOCATION_COUNT_FILE names, which the benchmark reads while the process runs
// (a waiter ends through _exit, so nothing could be reported at its end).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using Malloc = void* (*)(std::size_t);
using Calloc = void* (*)(std::size_t, std::size_t);
using Realloc = void* (*)(void*, std::size_t);
using Free = void (*)(void*);

// dlsym itself allocates before the real functions are known: it is served from here.
alignas(16) char early[16384];
std::size_t earlyUsed = 0;
bool lookingUp = false;

Malloc realMalloc = nullptr;
Calloc realCalloc = nullptr;
Realloc realRealloc = nullptr;
Free realFree = nullptr;

volatile uint64_t* counter = nullptr;
uint64_t counterWithoutFile = 0;

void* earlyBlock(std::size_t size) {
    const std::size_t rounded = (size + 15) & ~std::size_t{15};
    if (earlyUsed + rounded > sizeof early) {
        return nullptr;
    }
    void* block = early + earlyUsed;
    earlyUsed += rounded;
    return block;
}

bool isEarly(const void* block) {
    return block >= early && block < early + sizeof early;
}

void lookUp() {
    lookingUp = true;
    realMalloc = reinterpret_cast<Malloc>(::dlsym(RTLD_NEXT, "malloc"));
    realCalloc = reinterpret_cast<Calloc>(::dlsym(RTLD_NEXT, "calloc"));
    realRealloc = reinterpret_cast<Realloc>(::dlsym(RTLD_NEXT, "realloc"));
    realFree = reinterpret_cast<Free>(::dlsym(RTLD_NEXT, "free"));
    lookingUp = false;
}

void count() {
    if (counter == nullptr) {
        const char* path = std::getenv("ALLOCATION_COUNT_FILE");
        const int fd = path != nullptr ? ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644) : -1;
        void* mapped = MAP_FAILED;
        if (fd >= 0 && ::ftruncate(fd, sizeof(uint64_t)) == 0) {
            mapped = ::mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        }
        counter =
            mapped != MAP_FAILED ? static_cast<volatile uint64_t*>(mapped) : &counterWithoutFile;
        if (fd >= 0) {
            ::close(fd);
        }
    }
    *counter = *counter + 1;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    if (realMalloc == nullptr) {
        if (lookingUp) {
            return earlyBlock(size);
        }
        lookUp();
    }
    count();
    return realMalloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    if (realCalloc == nullptr) {
        if (lookingUp) {
            return earlyBlock(count * size);  // static storage: zero already
        }
        lookUp();
    }
    ::count();
    return realCalloc(count, size);
}

void* realloc(void* block, std::size_t size) {
    if (realRealloc == nullptr) {
        lookUp();
    }
    count();
    if (isEarly(block)) {
        void* moved = realMalloc(size);
        if (moved != nullptr) {
            const auto left =
                static_cast<std::size_t>(early + sizeof early - static_cast<char*>(block));
            std::memcpy(moved, block, std::min(size, left));
        }
        return moved;
    }
    return realRealloc(block, size);
}

void free(void* block) {
    if (block == nullptr || isEarly(block)) {
        return;
    }
    if (realFree == nullptr) {
        lookUp();
    }
    realFree(block);
}

}  // extern "C"
