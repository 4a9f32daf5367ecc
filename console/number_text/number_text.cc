#include "console/number_text/number_text.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "console/number_text/letter_case.h"
#include "console/number_text/powers_of_ten.h"

namespace console {
namespace {

// Past every double in either direction, yet two of them still add up inside int32_t.
constexpr int32_t exponentLimit = 1'000'000'000;
// 19 decimal digits always fit an unsigned 64-bit mantissa; a later digit before the point only
// raises the exponent, and one after the point is dropped.
constexpr int maxSignificantDigits = 19;
// 10^22 is the largest power of ten a double holds exactly (5^22 < 2^53).
constexpr int32_t largestExactPower = 22;

constexpr auto tenToThe = console::powersOfTen<double, largestExactPower + 1>();

bool isLeadingBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isNumberBlank(char c) {
    return isLeadingBlank(c) || c == '\r';
}
bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks a text; past its end it sees '\0', which continues no number.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    void advance() { ++position_; }

    bool take(char c) {
        if (peek() != c) {
            return false;
        }
        advance();
        return true;
    }

    void skip(bool (*isBlank)(char)) {
        while (position_ < text_.size() && isBlank(text_[position_])) {
            advance();
        }
    }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// What a text holds: its sign, and digits times ten to the exponent.
struct Reading {
    bool negative;
    uint64_t digits;
    int32_t exponent;
};

// --- The "&" form -------------------------------------------------------------------------

// The digit's value in bases up to 16, or 16 when it is none.
unsigned radixDigit(char c) {
    const char upper = upperCased(c);
    if (isDecimalDigit(upper)) {
        return static_cast<unsigned>(upper - '0');
    }
    if (upper >= 'A' && upper <= 'F') {
        return static_cast<unsigned>(upper - 'A' + 10);
    }
    return 16;
}

uint64_t appendSaturated(uint64_t value, unsigned base, unsigned digit) {
    constexpr uint64_t most = std::numeric_limits<uint64_t>::max();
    return value > (most - digit) / base ? most : value * base + digit;
}

Reading readRadixNumber(Cursor& cursor) {
    unsigned base = 8;
    const char letter = upperCased(cursor.peek());
    if (letter == 'H') {
        base = 16;
        cursor.advance();
    } else if (letter == 'O') {
        cursor.advance();
    }
    uint64_t value = 0;
    for (unsigned digit = radixDigit(cursor.peek()); digit < base;
         digit = radixDigit(cursor.peek())) {
        value = appendSaturated(value, base, digit);
        cursor.advance();
    }
    if (value >= 0x8000 && value <= 0xFFFF) {  // the 16-bit patterns of the negative numbers
        return {true, 0x10000 - value, 0};
    }
    return {false, value, 0};
}

// --- The decimal form ---------------------------------------------------------------------

// The number read so far as digits times ten to the exponent.
struct Decimal {
    uint64_t digits = 0;
    int significant = 0;
    int32_t exponent = 0;
};

int32_t stepSaturated(int32_t value, int32_t step) {
    if ((step > 0 && value >= exponentLimit) || (step < 0 && value <= -exponentLimit)) {
        return value;
    }
    return value + step;
}

void addDigit(Decimal& number, unsigned digit, bool afterPoint) {
    if (number.significant < maxSignificantDigits) {
        if (number.digits != 0 || digit != 0) {  // leading zeros are not significant
            number.digits = number.digits * 10 + digit;
            ++number.significant;
        }
        if (afterPoint) {
            number.exponent = stepSaturated(number.exponent, -1);
        }
    } else if (!afterPoint) {
        number.exponent = stepSaturated(number.exponent, 1);
    }
}

bool readSign(Cursor& cursor) {
    cursor.skip(isNumberBlank);
    if (cursor.take('-')) {
        return true;
    }
    cursor.take('+');
    return false;
}

Decimal readDigitsAndPoint(Cursor& cursor) {
    Decimal number;
    bool afterPoint = false;
    for (;;) {
        cursor.skip(isNumberBlank);
        const char c = cursor.peek();
        if (isDecimalDigit(c)) {
            addDigit(number, static_cast<unsigned>(c - '0'), afterPoint);
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            return number;
        }
        cursor.advance();
    }
}

int32_t readExponent(Cursor& cursor) {
    cursor.skip(isNumberBlank);
    const char letter = upperCased(cursor.peek());
    if (letter != 'E' && letter != 'D') {
        return 0;
    }
    cursor.advance();
    const bool negative = readSign(cursor);
    int32_t magnitude = 0;
    for (cursor.skip(isNumberBlank); isDecimalDigit(cursor.peek()); cursor.skip(isNumberBlank)) {
        const int32_t digit = cursor.peek() - '0';
        magnitude =
            magnitude > (exponentLimit - digit) / 10 ? exponentLimit : magnitude * 10 + digit;
        cursor.advance();
    }
    return negative ? -magnitude : magnitude;
}

// With value at most 2^53 and |exponent| at most 22 this is one operation on two exact doubles,
// so the result is correctly rounded. Further out each step by 10^22 rounds again; value is at
// least 1 and below 2^64, so the loops reach infinity or zero within a few dozen steps.
double scaleByPowerOfTen(double value, int32_t exponent) {
    const double largest = tenToThe[largestExactPower];
    for (; exponent > largestExactPower; exponent -= largestExactPower) {
        value *= largest;
        if (value > std::numeric_limits<double>::max()) {
            return value;
        }
    }
    for (; exponent < -largestExactPower; exponent += largestExactPower) {
        value /= largest;
        if (value == 0.0) {
            return value;
        }
    }
    const auto index = static_cast<std::size_t>(exponent < 0 ? -exponent : exponent);
    return exponent < 0 ? value / tenToThe[index] : value * tenToThe[index];
}

Reading readDecimalNumber(Cursor& cursor) {
    const bool negative = readSign(cursor);
    const Decimal number = readDigitsAndPoint(cursor);
    const int32_t exponent = readExponent(cursor);
    // Both parts stay within exponentLimit, so their sum fits.
    return {negative, number.digits, number.exponent + exponent};
}

}  // namespace

std::string CHRCODE(int16_t code) {
    return std::string(1, static_cast<char>(static_cast<uint8_t>(code)));
}

std::string NUM2TXT(int16_t number) {
    // The magnitude in unsigned arithmetic, so that -32768 gives 32768.
    const auto pattern = static_cast<uint16_t>(number);
    auto magnitude = static_cast<uint16_t>(number < 0 ? 0x10000u - pattern : pattern);
    std::array<char, 5> reversed{};
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude = static_cast<uint16_t>(magnitude / 10);
    } while (magnitude != 0);
    std::string text(1, number < 0 ? '-' : ' ');
    while (count > 0) {
        text += reversed[--count];
    }
    return text;
}

TextNumber::operator double() const {
    if (digits_ == 0) {
        return 0.0;
    }
    const double magnitude = scaleByPowerOfTen(static_cast<double>(digits_), exponent_);
    return negative_ ? -magnitude : magnitude;
}

TextNumber TXT2NUM(const std::string& text) {
    Cursor cursor(text);
    cursor.skip(isLeadingBlank);
    const Reading number = cursor.take('&') ? readRadixNumber(cursor) : readDecimalNumber(cursor);
    return TextNumber(number.negative, number.digits, number.exponent);
}

}  // namespace console
