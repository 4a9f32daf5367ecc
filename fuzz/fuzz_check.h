// What every fuzz target shares: the check that stops a run on a broken invariant, and the
// input as a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A broken invariant traps at once, so that libFuzzer keeps the input and prints the stack; the
// condition and its place go to standard error first.
#define FUZZ_REQUIRE(condition)                                                          \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "broken invariant: %s (%s:%d)\n", #condition, __FILE__, \
                         __LINE__);                                                      \
            __builtin_trap();                                                            \
        }                                                                                \
    } while (false)

namespace fuzz {

// Texts are at most 32767 characters long.
constexpr std::size_t maxTextLength = 32767;

inline std::string textOf(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Codes 0 to 32: the control characters and the space.
inline bool isLowCharacter(char character) {
    return static_cast<unsigned char>(character) <= 32U;
}

}  // namespace fuzz
