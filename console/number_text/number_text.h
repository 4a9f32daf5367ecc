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

// A number as read from a text: its sign, and its digits times ten to its exponent. Of a decimal
// text only the first 19 significant digits are kept, which always fit 64 bits: a later digit
// before the point only raises the exponent, one after the point is dropped, so
// "2.5000000000000000000001" reads as 2.5. The "&" form keeps its whole value, held at the
// largest 64-bit one when it is larger. It converts to a double (below), and its rounding to a
// whole number gives what rounding that double gives, in integer arithmetic alone: a build
// without floating point (DOS, no coprocessor) reads and rounds numbers through it.
class TextNumber {
  public:
    bool isNegative() const { return negative_; }
    // Below 10^19 whenever the exponent is negative.
    uint64_t digits() const { return digits_; }
    int32_t exponent() const { return exponent_; }

    // The double-precision value, rounded as the digits are scaled by powers of ten. Implicit:
    // wherever a double is wanted, the number read stands for its double.
    operator double() const;

  private:
    friend TextNumber TXT2NUM(const std::string& text);
    TextNumber(bool negative, uint64_t digits, int32_t exponent)
        : negative_(negative), digits_(digits), exponent_(exponent) {}

    bool negative_;
    uint64_t digits_;
    int32_t exponent_;
};

// Reads a number from the front of a text; the first character that cannot continue it ends it,
// and a text without digits gives 0.
//   - blanks (space, tab, line feed) are skipped first;
//   - "&H" starts hexadecimal digits, "&O" octal digits, "&" followed by anything else octal
//     digits at that character; a value up to FFFF hexadecimal reads as a signed 16-bit number,
//     a larger one as it stands;
//   - otherwise an optional sign, decimal digits with at most one ".", and an optional exponent
//     "E" or "D" with an optional sign and digits; blanks (space, tab, line feed, carriage
//     return) anywhere before and between these are passed over, so "30 60" reads as 3060.
// Digits are gathered as an integer with a decimal exponent; the conversion to double scales
// them by exact powers of ten, so halves, short decimals and exponents come out exact.
TextNumber TXT2NUM(const std::string& text);

// To the nearest whole number, exact halves to the even neighbour (0.5 -> 0, 1.5 -> 2,
// -2.5 -> -2). Empty when the rounded value does not fit the width, and for infinity and NaN.
// A number read from a text rounds without floating point, to the same result as its double.
std::optional<int16_t> ROUND16(const TextNumber& number);
std::optional<int32_t> ROUND32(const TextNumber& number);
std::optional<int16_t> ROUND16(double number);
std::optional<int32_t> ROUND32(double number);

}  // namespace console
