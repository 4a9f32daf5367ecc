// The text-to-number conversion and the whole-number rounding on arbitrary texts.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "console/number_text/number_text.h"
#include "fuzz/fuzz_check.h"

namespace {

// The reference rounding: nearbyint in the default rounding mode goes halves to the even one.
template <typename Integer>
void checkRoundedTo(double number, std::optional<Integer> rounded) {
    if (!std::isfinite(number)) {
        FUZZ_REQUIRE(!rounded);
        return;
    }
    const double nearest = std::nearbyint(number);
    const bool fits = nearest >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
                      nearest <= static_cast<double>(std::numeric_limits<Integer>::max());
    FUZZ_REQUIRE(rounded.has_value() == fits);
    if (fits) {
        FUZZ_REQUIRE(static_cast<double>(*rounded) == nearest);
    }
}

void checkRounding(double number) {
    checkRoundedTo(number, console::ROUND16(number));
    checkRoundedTo(number, console::ROUND32(number));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Up to 15 decimal digits with at most one point: the value and its scale are exact doubles, so
// the conversion must agree with strtod to the last bit.
bool isShortPlainDecimal(const std::string& text) {
    if (text.empty() || text.size() > 16) {
        return false;
    }
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits >= 1 && digits <= 15 && points <= 1;
}

// "&H" and one to four hexadecimal digits: a 16-bit pattern read as signed.
bool isShortHex(const std::string& text) {
    if (text.size() < 3 || text.size() > 6 || text[0] != '&' ||
        (text[1] != 'H' && text[1] != 'h')) {
        return false;
    }
    for (std::size_t i = 2; i < text.size(); ++i) {
        if (!isHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

void checkConversion(const std::string& text) {
    const std::string before = text;
    const double number = console::TXT2NUM(text);
    FUZZ_REQUIRE(text == before);
    FUZZ_REQUIRE(!std::isnan(number));
    checkRounding(number);

    // A character that continues no number ends it; blanks in front are skipped.
    FUZZ_REQUIRE(console::TXT2NUM(text + ",") == number);
    FUZZ_REQUIRE(console::TXT2NUM(" \t\n" + text) == number);
    if (!text.empty() && isDigit(text[0])) {
        FUZZ_REQUIRE(console::TXT2NUM("-" + text) == -number);
        FUZZ_REQUIRE(console::TXT2NUM("+" + text) == number);
    }
    if (isShortPlainDecimal(text)) {
        FUZZ_REQUIRE(number == std::strtod(text.c_str(), nullptr));
    }
    if (isShortHex(text)) {
        const auto pattern = static_cast<uint16_t>(std::strtoul(text.c_str() + 2, nullptr, 16));
        FUZZ_REQUIRE(number == static_cast<double>(static_cast<int16_t>(pattern)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > fuzz::maxTextLength) {
        return 0;
    }
    checkConversion(fuzz::textOf(data, size));
    // The same bytes as a double, for the rounding of infinities, NaNs and huge values.
    if (size >= sizeof(double)) {
        double raw = 0.0;
        std::memcpy(&raw, data, sizeof raw);
        checkRounding(raw);
    }
    return 0;
}
