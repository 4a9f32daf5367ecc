#include "text_time/time_word.h"

#include <cstddef>

namespace text_time {
namespace {

// Each place's digit is its code minus 48, wrapping in 8 bits: "0".."9" give 0..9, ":" gives
// 10 and a space 240, so two places give at most 10 * 255 + 255 = 2805.
int16_t twoPlaceNumber(const std::string& text, std::size_t firstPlace) {
    const auto tens = static_cast<uint8_t>(static_cast<unsigned char>(text[firstPlace]) - 48U);
    const auto units = static_cast<uint8_t>(static_cast<unsigned char>(text[firstPlace + 1]) - 48U);
    return static_cast<int16_t>(10 * tens + units);
}

}  // namespace

void TIMEPACK(int16_t hour, int16_t minute, int16_t second, uint16_t& word) {
    // Negative values enter as their two's-complement patterns: -1 packs as 31:63:62.
    const auto hourBits = static_cast<uint16_t>(hour);
    const auto minuteBits = static_cast<uint16_t>(minute);
    const auto secondBits = static_cast<uint16_t>(second);
    word = static_cast<uint16_t>(((hourBits & 0x1FU) << 11U) | ((minuteBits & 0x3FU) << 5U) |
                                 ((secondBits >> 1U) & 0x1FU));
}

void TIMEUNPK(int16_t& hour, int16_t& minute, int16_t& second, uint16_t word) {
    hour = static_cast<int16_t>(word >> 11U);
    minute = static_cast<int16_t>((word >> 5U) & 0x3FU);
    second = static_cast<int16_t>((word & 0x1FU) * 2U);
}

void TXT2TIME(int16_t& hour, int16_t& minute, int16_t& second, const std::string& text) {
    if (text.size() < 5) {
        hour = 0;
        minute = 0;
        second = 0;
        return;
    }
    hour = twoPlaceNumber(text, 0);
    minute = twoPlaceNumber(text, 3);
    second = text.size() >= 8 ? twoPlaceNumber(text, 6) : int16_t{0};
}

}  // namespace text_time
