// Whole-number rounding, of a double and of a number read from a text. The second gives what
// the first gives for the text's double, without any floating point: it follows the steps of
// the conversion to double (the digits rounded to 53 bits, one correctly rounded division by a
// power of ten) in integer arithmetic, then rounds that exact binary value to a whole number.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "console/number_text/number_text.h"
#include "console/number_text/powers_of_ten.h"

namespace console {
namespace {

// --- Rounding a double ----------------------------------------------------------------------

// Nearest whole number, halves to the even one; empty for NaN and for magnitudes from 2^52 up,
// which are whole already but lie beyond every width served here.
std::optional<int64_t> roundHalfEven(double number) {
    constexpr double wholeFrom = 4503599627370496.0;  // 2^52
    if (!(number > -wholeFrom && number < wholeFrom)) {
        return std::nullopt;
    }
    const auto truncated = static_cast<int64_t>(number);
    const double rest = number - static_cast<double>(truncated);  // exact, strictly inside (-1, 1)
    const bool odd = truncated % 2 != 0;
    if (rest > 0.5 || (rest == 0.5 && odd)) {
        return truncated + 1;
    }
    if (rest < -0.5 || (rest == -0.5 && odd)) {
        return truncated - 1;
    }
    return truncated;
}

// --- Rounding a number read from a text -----------------------------------------------------

// A double keeps 53 significant bits.
constexpr int significandBits = 53;
// Whole magnitudes from 2^32 up lie beyond every width served here.
constexpr uint64_t magnitudeLimit = uint64_t{1} << 32;
// 10^19 is the largest power of ten below 2^64.
constexpr int largestPower = 19;

constexpr auto tenToThe = console::powersOfTen<uint64_t, largestPower + 1>();

int bitLength(uint64_t value) {
    int length = 0;
    for (; value != 0; value >>= 1) {
        ++length;
    }
    return length;
}

// value / 2^shift (shift 1 to 63) to the nearest, halves to even; belowNonZero tells that the
// exact value has more set bits below those of value.
uint64_t shiftRightRounded(uint64_t value, int shift, bool belowNonZero) {
    const uint64_t kept = value >> shift;
    const uint64_t dropped = value & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    const bool up = dropped > half || (dropped == half && (belowNonZero || (kept & 1) != 0));
    return kept + (up ? 1 : 0);
}

// The digits as the double they convert to: rounded to 53 significant bits. Digits below 10^19
// leave room for the carry of that rounding.
uint64_t asDouble(uint64_t digits) {
    const int excess = bitLength(digits) - significandBits;
    if (excess <= 0) {
        return digits;
    }
    return shiftRightRounded(digits, excess, false) << excess;
}

// The whole number nearest to the double quotient dividend / divisor, that is to the exact
// quotient rounded to 53 significant bits; empty from magnitudeLimit up.
std::optional<uint64_t> roundedQuotient(uint64_t dividend, uint64_t divisor) {
    const uint64_t whole = dividend / divisor;
    if (whole >= magnitudeLimit) {
        return std::nullopt;
    }
    // The quotient in fixed point with 63 bits in all (ten more than a double keeps) by long
    // division; remainder < divisor, so it doubles as remainder + remainder without overflow.
    const int fractionBits = 63 - bitLength(whole);
    uint64_t remainder = dividend % divisor;
    uint64_t fixed = whole;
    for (int bit = 0; bit < fractionBits; ++bit) {
        const bool one = remainder >= divisor - remainder;
        remainder = one ? remainder - (divisor - remainder) : remainder + remainder;
        fixed = (fixed << 1) | (one ? 1 : 0);
    }
    // Below 2^53 only a quotient under 2^-10 is left, which rounds to 0 either way.
    const int excess = bitLength(fixed) - significandBits;
    const uint64_t significand =
        excess > 0 ? shiftRightRounded(fixed, excess, remainder != 0) : fixed;
    const int pointAt = fractionBits - (excess > 0 ? excess : 0);  // at least 21
    return shiftRightRounded(significand, pointAt, false);
}

// The magnitude of the number rounded to whole, as its double would be; empty from
// magnitudeLimit up.
std::optional<uint64_t> roundedMagnitude(const TextNumber& number) {
    const uint64_t digits = number.digits();
    const int32_t exponent = number.exponent();
    if (digits == 0) {
        return 0;
    }
    if (exponent >= 0) {
        // Whole already. Scaled by 10^10 or more, or from 2^32 up, it is out of reach: the
        // double of digits from 2^32 up is no less than 2^32.
        if (exponent >= 10 || digits >= magnitudeLimit) {
            return std::nullopt;
        }
        const uint64_t whole = digits * tenToThe[static_cast<std::size_t>(exponent)];
        return whole < magnitudeLimit ? std::optional<uint64_t>(whole) : std::nullopt;
    }
    // Digits below 10^19 divided by 10^20 or more give less than 0.11, which rounds to 0, as do
    // the further divisions by 10^22 of the double path.
    if (exponent < -largestPower) {
        return 0;
    }
    return roundedQuotient(asDouble(digits), tenToThe[static_cast<std::size_t>(-exponent)]);
}

template <typename Integer>
std::optional<Integer> roundToWidth(const std::optional<int64_t>& whole) {
    if (!whole || *whole < std::numeric_limits<Integer>::min() ||
        *whole > std::numeric_limits<Integer>::max()) {
        return std::nullopt;
    }
    return static_cast<Integer>(*whole);
}

// Within 2^32 the magnitude and its sign fit int64_t.
std::optional<int64_t> roundHalfEven(const TextNumber& number) {
    const std::optional<uint64_t> magnitude = roundedMagnitude(number);
    if (!magnitude) {
        return std::nullopt;
    }
    const auto value = static_cast<int64_t>(*magnitude);
    return number.isNegative() ? -value : value;
}

}  // namespace

std::optional<int16_t> ROUND16(const TextNumber& number) {
    return roundToWidth<int16_t>(roundHalfEven(number));
}
std::optional<int32_t> ROUND32(const TextNumber& number) {
    return roundToWidth<int32_t>(roundHalfEven(number));
}
std::optional<int16_t> ROUND16(double number) {
    return roundToWidth<int16_t>(roundHalfEven(number));
}
std::optional<int32_t> ROUND32(double number) {
    return roundToWidth<int32_t>(roundHalfEven(number));
}

}  // namespace console
