// 64-bit unsigned division for the 16-bit build: the i386 has no instruction for it, and the
// compiler calls these helpers instead. Long division one bit at a time: slow, but the programs
// divide 64-bit numbers only while they read and round a number from a text.
#include <cstdint>

namespace {

struct QuotientAndRemainder {
    uint64_t quotient;
    uint64_t remainder;
};

QuotientAndRemainder divide(uint64_t dividend, uint64_t divisor) {
    if (divisor == 0) {
        return {0, 0};  // no caller divides by zero; a sure answer beats a processor fault
    }
    uint64_t quotient = 0;
    uint64_t remainder = 0;
    for (int bit = 63; bit >= 0; --bit) {
        remainder = (remainder << 1) | ((dividend >> bit) & 1u);
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= uint64_t{1} << bit;
        }
    }
    return {quotient, remainder};
}

}  // namespace

extern "C" {

uint64_t __udivdi3(uint64_t dividend, uint64_t divisor) {
    return divide(dividend, divisor).quotient;
}

uint64_t __umoddi3(uint64_t dividend, uint64_t divisor) {
    return divide(dividend, divisor).remainder;
}

// Quotient and remainder at once, where the code wants both.
uint64_t __udivmoddi4(uint64_t dividend, uint64_t divisor, uint64_t* remainder) {
    const QuotientAndRemainder result = divide(dividend, divisor);
    if (remainder != nullptr) {
        *remainder = result.remainder;
    }
    return result.quotient;
}

}  // extern "C"
