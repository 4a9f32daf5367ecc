// Conversions between texts and numbers, and the character from a code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace console {

// A one-character text of the code's low 8 bits.
std::string CHRCODE(int16_t code);

// "-" before a negative number, a blank before 0 and above, then the decimal digits:
// 0 -> " 0", 6 -> " 6", -32768 -> "-32768".
std::string NUM2TXT(int16_t number);

// Reads a number from the front of a text; the first character that cannot continue it ends it,
// and a text without digits gives 0.
//   - blanks (space, tab, line feed) are skipped first;
//   - "&H" starts hexadecimal digits, "&O" octal digits, "&" followed by anything else octal
//     digits at that character; a value up to FFFF hexadecimal reads as a signed 16-bit number,
//     a larger one as it stands;
//   - otherwise an optional sign, decimal digits with at most one ".", and an optional exponent
//     "E" or "D" with an optional sign and digits; blanks (space, tab, line feed, carriage
//     return) anywhere before and between these are passed over, so "30 60" reads as 3060.
// Digits are gathered as an integer with a decimal exponent and scaled by exact powers of ten,
// so halves, short decimals and exponents come out exact.
double TXT2NUM(const std::string& text);

// To the nearest whole number, exact halves to the even neighbour (0.5 -> 0, 1.5 -> 2,
// -2.5 -> -2). Empty when the rounded value does not fit the width, and for infinity and NaN.
std::optional<int16_t> ROUND16(double number);
std::optional<int32_t> ROUND32(double number);

}  // namespace console
