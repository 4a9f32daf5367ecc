// The whole-number rounding of a number read from a text, done in integer arithmetic, against
// the rounding of that text's double, at both widths: the two must agree on every text. Besides
// the input as a text, its bytes also spell a number close to a half, where they could part.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/number_text/number_text.h"
#include "fuzz/fuzz_check.h"

namespace {

void checkAgreement(const std::string& text) {
    const console::TextNumber number = console::TXT2NUM(text);
    const double asDouble = number;
    FUZZ_REQUIRE(console::ROUND16(number) == console::ROUND16(asDouble));
    FUZZ_REQUIRE(console::ROUND32(number) == console::ROUND32(asDouble));
}

// The bytes read as: a byte of choices, a whole part of 32 bits, the length of a run of 9s after
// ".4" or of 0s after ".5", and then one digit per byte. The same number is spelt with a point
// or as a whole number of digits and a negative exponent.
constexpr std::size_t nearHalfHeader = 6;

std::string nearHalfText(const uint8_t* data, std::size_t size) {
    const uint8_t choices = data[0];
    uint32_t whole = 0;
    std::memcpy(&whole, data + 1, sizeof whole);
    if ((choices & 0x10) != 0) {
        whole %= 65536 + 64;  // at and around the 16-bit limits
    }
    const bool below = (choices & 0x04) != 0;
    std::string fraction = below ? "4" : "5";
    fraction.append(data[5] % 32, below ? '9' : '0');
    for (std::size_t i = nearHalfHeader; i < size; ++i) {
        fraction += static_cast<char>('0' + data[i] % 10);
    }
    std::string text = (choices & 0x01) != 0 ? "-" : "";
    if ((choices & 0x08) != 0) {
        text += std::to_string(whole) + fraction + "E-" + std::to_string(fraction.size());
    } else {
        text += std::to_string(whole) + "." + fraction;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > fuzz::maxTextLength) {
        return 0;
    }
    checkAgreement(fuzz::textOf(data, size));
    if (size >= nearHalfHeader) {
        checkAgreement(nearHalfText(data, size));
    }
    return 0;
}
