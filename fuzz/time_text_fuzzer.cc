// TXT2TIME and TIME2SEC on arbitrary texts, and the packed time word around them.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "text_time/time_seconds.h"
#include "text_time/time_word.h"

namespace {

// Two places read as 10 * a + b, each digit its code minus 48 modulo 256.
int32_t twoPlaces(const std::string& text, std::size_t first) {
    const auto digit = [&](std::size_t i) {
        return (static_cast<int32_t>(static_cast<unsigned char>(text[i])) - 48 + 256) % 256;
    };
    return 10 * digit(first) + digit(first + 1);
}

struct Time {
    int32_t hour;
    int32_t minute;
    int32_t second;
};

Time referenceTime(const std::string& text) {
    if (text.size() < 5) {
        return {0, 0, 0};
    }
    return {twoPlaces(text, 0), twoPlaces(text, 3), text.size() >= 8 ? twoPlaces(text, 6) : 0};
}

// The minute term is the product's low 16 bits read as signed.
int32_t referenceSeconds(const std::string& text) {
    if (text.size() < 5) {
        return 0;
    }
    const Time time = referenceTime(text);
    int32_t minuteTerm = (time.minute * 60) % 65536;
    if (minuteTerm >= 32768) {
        minuteTerm -= 65536;
    }
    return time.hour * 3600 + minuteTerm + time.second;
}

void checkTimeText(const std::string& text) {
    const std::string before = text;
    int16_t hour = -1;
    int16_t minute = -1;
    int16_t second = -1;
    text_time::TXT2TIME(hour, minute, second, text);
    const Time expected = referenceTime(text);
    FUZZ_REQUIRE(hour == expected.hour && minute == expected.minute && second == expected.second);
    FUZZ_REQUIRE(hour >= 0 && hour <= 2805 && minute >= 0 && minute <= 2805);
    FUZZ_REQUIRE(second >= 0 && second <= 2805);
    FUZZ_REQUIRE(text_time::TIME2SEC(text) == referenceSeconds(text));
    FUZZ_REQUIRE(text == before);
}

// Packing keeps hour modulo 32, minute modulo 64 and the second's halved pattern modulo 32;
// unpacking a word and packing it again gives the word back.
void checkPacking(int16_t hour, int16_t minute, int16_t second, uint16_t word) {
    uint16_t packed = 0;
    text_time::TIMEPACK(hour, minute, second, packed);
    int16_t h = -1;
    int16_t m = -1;
    int16_t s = -1;
    text_time::TIMEUNPK(h, m, s, packed);
    const auto bits = [](int16_t value) {
        return static_cast<int32_t>(static_cast<uint16_t>(value));
    };
    FUZZ_REQUIRE(h == (bits(hour) & 31));
    FUZZ_REQUIRE(m == (bits(minute) & 63));
    FUZZ_REQUIRE(s == ((bits(second) >> 1) & 31) * 2);

    text_time::TIMEUNPK(h, m, s, word);
    text_time::TIMEPACK(h, m, s, packed);
    FUZZ_REQUIRE(packed == word);
}

int16_t int16At(const uint8_t* data, std::size_t offset) {
    return static_cast<int16_t>(static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8U)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > fuzz::maxTextLength) {
        return 0;
    }
    const std::string text = fuzz::textOf(data, size);
    checkTimeText(text);
    if (size >= 8) {
        checkPacking(int16At(data, 0), int16At(data, 2), int16At(data, 4),
                     static_cast<uint16_t>(int16At(data, 6)));
    }
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
    text_time::TXT2TIME(hour, minute, second, text);
    checkPacking(hour, minute, second, 0);
    return 0;
}
