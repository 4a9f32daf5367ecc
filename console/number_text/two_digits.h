// The two decimal digits, 00 to 99, that each part of a clock text is written with.
#pragma once

#include <cstdint>

namespace console {

// Writes `value` (0 to 99) as two digits at `to`.
constexpr void writeTwoDigits(char* to, int16_t value) {
    to[0] = static_cast<char>('0' + value / 10);
    to[1] = static_cast<char>('0' + value % 10);
}

}  // namespace console
