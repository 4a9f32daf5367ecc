// The C memory and string functions that the compiled library code calls, for the freestanding
// build. Plain byte loops: the texts are short, and the code must stay small.
#include <cstddef>

extern "C" {

// Copies, fills, compares and searches memory byte by byte, and measures zero-ended text. The copy
// here runs upward from the first byte, and memmove relies on that order when it passes on
// overlapping ranges whose destination lies lower. A count of 0 touches no memory.
void* memcpy(void* destination, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = from[i];
    }
    return destination;
}

void* memmove(void* destination, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    if (to <= from) {
        return memcpy(destination, source, count);
    }
    // The destination lies higher, so copying from the end reads each byte before it is
    // overwritten: ABC moved up by one stays ABC, where the upward order would give AAA.
    while (count > 0) {
        --count;
        to[count] = from[count];
    }
    return destination;
}

void* memset(void* destination, int value, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = static_cast<unsigned char>(value);
    }
    return destination;
}

int memcmp(const void* left, const void* right, std::size_t count) {
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            // The bytes compare as unsigned, so 80h ranks above 7Fh.
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

void* memchr(const void* memory, int value, std::size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(memory);
    // Just the low byte of value counts: 141h looks for 41h.
    const auto wanted = static_cast<unsigned char>(value);
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == wanted) {
            return const_cast<unsigned char*>(bytes + i);
        }
    }
    return nullptr;
}

std::size_t strlen(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    return length;
}

}  // extern "C"
