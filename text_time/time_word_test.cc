/*
 * Checks packing, unpacking and text reading against tables of inputs and expected values. One
 * table serves both directions: a row's time is packed and compared with its word, and that word
 * is unpacked and compared with the time it gives back. Two loops go further, through all 65536
 * words and through seconds 0 to 63. The text cases share a helper that compares hour, minute and
 * second.
 */
#include "text_time/time_word.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace text_time {
namespace {

// The time read back is kept apart from the time packed because the two differ when a second is
// odd or a field wraps: 12:00:05 packs to 0x6002, which unpacks as 12:00:04.
struct PackCase {
    int16_t hour;
    int16_t minute;
    int16_t second;
    uint16_t word;
    int16_t unpackedHour;
    int16_t unpackedMinute;
    int16_t unpackedSecond;
};

// Worked row: 25:99:99 keeps hour 25 (0xC800), minute 99 - 64 = 35 (35 * 32 = 0x0460) and half
// second 49 - 32 = 17 (0x0011). Together they make 0xCC71, which reads back as 25:35:34.
const std::vector<PackCase> packCases = {
    {12, 0, 5, 0x6002, 12, 0, 4},
    {12, 0, 4, 0x6002, 12, 0, 4},
    {23, 59, 59, 0xBF7D, 23, 59, 58},
    {7, 30, 61, 0x3BDE, 7, 30, 60},
    {12, 60, 60, 0x679E, 12, 60, 60},
    {25, 99, 99, 0xCC71, 25, 35, 34},
    {31, 63, 63, 0xFFFF, 31, 63, 62},
    {32, 0, 0, 0x0000, 0, 0, 0},
    {100, 100, 100, 0x2492, 4, 36, 36},
    {-1, -1, -1, 0xFFFF, 31, 63, 62},
    {0, 0, 1, 0x0000, 0, 0, 0},
    {33, 64, 64, 0x0800, 1, 0, 0},
    {0, 65, 2, 0x0021, 0, 1, 2},
    {-2, -2, -2, 0xF7DF, 30, 62, 62},  // the second's pattern FFFE shifts to 7FFF
    {0, 0, -3, 0x001E, 0, 0, 60},      // FFFD shifts to 7FFE
    {-32768, -32768, -32768, 0x0000, 0, 0, 0},
    {16, 0, 0, 0x8000, 16, 0, 0},
};

TEST(Timepack, PacksHourMinuteAndHalfSecondWithBitWrap) {
    for (const PackCase& c : packCases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
        // A start value with bits set in each field shows whether TIMEPACK replaces the whole word
        // or only adds bits to it.
        uint16_t word = 0x1234;
        TIMEPACK(c.hour, c.minute, c.second, word);
        EXPECT_EQ(word, c.word);
    }
}

TEST(Timeunpk, UnpacksEvenSecondsFromTheWord) {
    for (const PackCase& c : packCases) {
        SCOPED_TRACE(testing::Message() << "word " << c.word);
        int16_t hour = -9;
        int16_t minute = -9;
        int16_t second = -9;
        TIMEUNPK(hour, minute, second, c.word);
        EXPECT_EQ(hour, c.unpackedHour);
        EXPECT_EQ(minute, c.unpackedMinute);
        EXPECT_EQ(second, c.unpackedSecond);
    }
}

TEST(Timeunpk, RepackingAnyWordGivesItBack) {
    // The counter is 32 bits wide because a 16-bit one would wrap to 0 after 0xFFFF and the loop
    // would not end.
    for (uint32_t value = 0; value <= 0xFFFFU; ++value) {
        const auto word = static_cast<uint16_t>(value);
        int16_t hour = 0;
        int16_t minute = 0;
        int16_t second = 0;
        TIMEUNPK(hour, minute, second, word);
        ASSERT_GE(hour, 0) << "word " << value;
        ASSERT_LE(hour, 31) << "word " << value;
        ASSERT_EQ(second % 2, 0) << "word " << value;
        uint16_t repacked = 0;
        TIMEPACK(hour, minute, second, repacked);
        ASSERT_EQ(repacked, word) << "word " << value;
    }
}

TEST(Timepack, SecondsDifferingInTheLowestBitPackAlike) {
    for (int16_t second = 0; second < 64; second = static_cast<int16_t>(second + 2)) {
        uint16_t even = 0;
        // Starts unequal to `even`, so two calls that wrote nothing would not pass.
        uint16_t odd = 1;
        TIMEPACK(12, 34, second, even);
        TIMEPACK(12, 34, static_cast<int16_t>(second + 1), odd);
        EXPECT_EQ(even, odd) << "second " << second;
    }
}

struct TextCase {
    std::string text;
    int16_t hour;
    int16_t minute;
    int16_t second;
};

void expectTimes(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\"");
        // No case expects -9, so a result left unwritten fails.
        int16_t hour = -9;
        int16_t minute = -9;
        int16_t second = -9;
        TXT2TIME(hour, minute, second, c.text);
        EXPECT_EQ(hour, c.hour);
        EXPECT_EQ(minute, c.minute);
        EXPECT_EQ(second, c.second);
    }
}

TEST(Txt2time, ReadsFixedCharacterPositions) {
    expectTimes({
        {"03:30:10", 3, 30, 10},
        {"00:00:00", 0, 0, 0},
        {"23:59:59", 23, 59, 59},
        {"99:99:99", 99, 99, 99},
        {"03:30", 3, 30, 0},
        {"03:30:", 3, 30, 0},
        {"03:30:1", 3, 30, 0},
        {"03-30-10", 3, 30, 10},
        {"0313017", 3, 30, 0},
        {"03:30:10:55", 3, 30, 10},
    });
}

TEST(Txt2time, ReadsEveryCharacterAsItsCodeMinus48ModuloByte) {
    // In "1:2:3" characters 1-2 are "1:", giving 1 * 10 + 10 = 20, and characters 4-5 are ":3",
    // giving 10 * 10 + 3 = 103. With only five characters the second is 0.
    expectTimes({
        {"1:2:3", 20, 103, 0},
        {" 9:00:00", 2409, 0, 0},
        {"  :  :  ", 2640, 2640, 2640},
        {"::::::::", 110, 110, 110},
        {"//://://", 2805, 2805, 2805},  // "/" is code 47: 255
        {"ab:cd:ef", 540, 562, 584},
        {"\xff\xff:\x80\x30:00", 2277, 800, 0},
        {std::string("\0\0:00:00", 8), 2288, 0, 0},  // code 0 reads 208
    });
}

// Callers always pass 5 characters or more; a shorter text reads as midnight instead of
// reaching past its end.
TEST(Txt2time, ShorterTextThanFiveCharactersGivesZeros) {
    expectTimes({
        {"", 0, 0, 0},
        {"03:3", 0, 0, 0},
    });
}

}  // namespace
}  // namespace text_time
