/*
 * Checks reading, rounding and writing of numbers, and the character from a code, by tables of
 * inputs with their expected results. Readings go through one helper and roundings of doubles
 * through another, which tries both widths on each number. The last number test joins the three
 * conversions: it writes each 16-bit value, reads it back and rounds it, and must end where it
 * began.
 */
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

// The expected literal is itself rounded to a double, so 0.1 here means the double nearest to a
// tenth.
struct TextCase {
    std::string text;
    double number;
};

// Every expected number here is exactly what the text means, so the comparison is exact.
void expectExactReadings(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        EXPECT_EQ(TXT2NUM(c.text), c.number) << "text \"" << c.text << "\"";
    }
}

// "0.000125" means 125 / 10^6. Both are exact doubles, so a single division rounds once and can
// match the literal to the last bit.
TEST(Txt2Num, ReadsPlainDecimalsExactly) {
    expectExactReadings({
        {"0", 0.0},
        {"3060", 3060.0},
        {"0.5", 0.5},
        {"2.5", 2.5},
        {"3.5", 3.5},
        {"0.1", 0.1},
        {"123.456", 123.456},
        {".5", 0.5},
        {"5.", 5.0},
        {"-5", -5.0},
        {"+5", 5.0},
        {"-.25", -0.25},
        {"0.000125", 0.000125},
        {"007", 7.0},
        {"9007199254740993", 9007199254740992.0},  // 2^53 + 1 rounds to even
    });
}

// An exponent letter without digits adds nothing, so "1E+" stays 1, while "E3" has no digits to
// scale and gives 0. 10^22 is the largest power of ten a double holds exactly.
TEST(Txt2Num, ReadsExponentsWithEitherLetterInEitherCase) {
    expectExactReadings({
        {"1E3", 1000.0},
        {"1e3", 1000.0},
        {"1D3", 1000.0},
        {"1d3", 1000.0},
        {"1E+3", 1000.0},
        {"25E-1", 2.5},
        {"1E-1", 0.1},
        {"1.5E2", 150.0},
        {"1E22", 1e22},
        {"1E-22", 1e-22},
        {"1E", 1.0},
        {"1E+", 1.0},
        {"1E-", 1.0},
        {"1EX", 1.0},
        {"E3", 0.0},
    });
}

// A blank does not end an exponent: "1E1 0" has exponent 10, not 1. The last row is 12.5 times
// 10^-1, with the sign read before either.
TEST(Txt2Num, PassesOverBlanksBetweenEveryElement) {
    expectExactReadings({
        {"30 60", 3060.0},
        {" \t\n12", 12.0},
        {"\r12", 12.0},
        {"1\r\n2", 12.0},
        {"- 5", -5.0},
        {"+ 5", 5.0},
        {"1 . 5", 1.5},
        {"1 E 3", 1000.0},
        {"1 E - 1", 0.1},
        {"1 E + 3", 1000.0},
        {"1E1 0", 1e10},
        {" - 1 2 . 5 d - 1 ", -1.25},
    });
}

TEST(Txt2Num, StopsAtTheFirstCharacterThatCannotContinue) {
    expectExactReadings({
        {"12abc", 12.0},
        {"30SECONDS", 30.0},
        {"1,5", 1.0},
        {"1.2.3", 1.2},
        {"5-3", 5.0},
        {"1E3E4", 1000.0},
        {"1E3.5", 1000.0},
        {"1&H10", 1.0},
        {"+-5", 0.0},
        {"--5", 0.0},
        {"abc", 0.0},
        {"", 0.0},
        {"   ", 0.0},
        {".", 0.0},
        {"-", 0.0},
        {"+", 0.0},
        {std::string("1\0"
                     "2",
                     3),
         1.0},
    });
}

TEST(Txt2Num, ReadsTheAmpersandForms) {
    expectExactReadings({
        {"&H10", 16.0},       {"&h10", 16.0},
        {"&HaB", 171.0},      {"&H7FFF", 32767.0},
        {"&H8000", -32768.0}, {"&HFFFF", -1.0},
        {"&H10000", 65536.0}, {"&O17", 15.0},
        {"&o17", 15.0},       {"&17", 15.0},
        {"&O177777", -1.0},   {"&O200000", 65536.0},
        {" &H10", 16.0},      {"\t&H10", 16.0},
        {"\n&H10", 16.0},     {"&H1G", 1.0},
        {"&O78", 7.0},        {"&", 0.0},
        {"&H", 0.0},          {"&O", 0.0},
        {"&8", 0.0},          {"&H 10", 0.0},
        {"& H10", 0.0},       {"\r&H10", 0.0},  // a carriage return is not skipped before the "&"
        {"-&H10", 0.0},
    });
}

// Forty F digits mean 160 bits. The largest 64-bit value, 2^64 - 1, has no exact double, so the
// expected side is 2^64.
TEST(Txt2Num, SaturatesAnOverlongAmpersandNumber) {
    EXPECT_EQ(TXT2NUM("&H" + std::string(40, 'F')),
              static_cast<double>(std::numeric_limits<uint64_t>::max()));
}

// EXPECT_DOUBLE_EQ allows 4 units in the last place, for readings whose scaling may round more
// than once.
TEST(Txt2Num, KeepsManyDigitsInScale) {
    const std::string ones(400, '1');
    EXPECT_DOUBLE_EQ(TXT2NUM("12345678901234567890123"), 1.2345678901234567890123e22);
    EXPECT_DOUBLE_EQ(TXT2NUM("0." + ones), 0.11111111111111111);
    EXPECT_EQ(TXT2NUM("1" + std::string(400, '0') + "E-400"), 1.0);
    EXPECT_EQ(TXT2NUM("0." + std::string(400, '0') + "1E401"), 1.0);
    EXPECT_DOUBLE_EQ(TXT2NUM("1E30"), 1e30);
    EXPECT_DOUBLE_EQ(TXT2NUM("1E-30"), 1e-30);
    EXPECT_DOUBLE_EQ(TXT2NUM("-1.5E300"), -1.5e300);
    EXPECT_DOUBLE_EQ(TXT2NUM("2.5E-300"), 2.5e-300);
}

// The 21-digit exponents do not fit 64 bits, so they must not wrap round to the other sign.
// "0E99999" must stay 0: zero times infinity would be NaN, which equals nothing.
TEST(Txt2Num, HugeExponentsGiveInfinityOrZero) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    expectExactReadings({
        {"1E99999", infinity},
        {"-1E400", -infinity},
        {"1E309", infinity},
        {"1E999999999999999999999", infinity},
        {"1E-99999", 0.0},
        {"1E-999999999999999999999", 0.0},
        {"0E99999", 0.0},
    });
}

struct RoundCase {
    double number;
    std::optional<int16_t> rounded16;
    std::optional<int32_t> rounded32;
};

// Converts to an empty optional of either width.
constexpr std::nullopt_t none = std::nullopt;

void expectRoundings(const std::vector<RoundCase>& cases) {
    for (const RoundCase& c : cases) {
        EXPECT_EQ(ROUND16(c.number), c.rounded16) << "number " << c.number;
        EXPECT_EQ(ROUND32(c.number), c.rounded32) << "number " << c.number;
    }
}

TEST(Round, GoesToTheNearestAndHalvesToEven) {
    expectRoundings({
        {0.0, 0, 0},
        {0.4, 0, 0},
        {0.49999999999999994, 0, 0},  // the largest double below 0.5
        {0.5, 0, 0},
        {0.6, 1, 1},
        {1.5, 2, 2},
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-0.4, 0, 0},
        {-0.5, 0, 0},
        {-1.5, -2, -2},
        {-2.5, -2, -2},
        {-2.6, -3, -3},
        {1234.5, 1234, 1234},
        {1235.5, 1236, 1236},
    });
}

// Rounding comes before the range check: 32767.5 goes to 32768 and no longer fits 16 bits, while
// -32768.5 goes to the even -32768 and does.
TEST(Round, ChecksTheRangeOnTheRoundedValue) {
    expectRoundings({
        {32767.0, 32767, 32767},
        {32767.4, 32767, 32767},
        {32767.5, none, 32768},
        {-32768.5, -32768, -32768},
        {-32768.6, none, -32769},
        {-32769.0, none, -32769},
        {2147483646.5, none, 2147483646},
        {2147483647.0, none, 2147483647},
        {2147483647.5, none, none},
        {-2147483648.5, none, -2147483647 - 1},
        {-2147483649.0, none, none},
        {4503599627370495.5, none, none},
        {4503599627370496.0, none, none},  // 2^52
        {-1e300, none, none},
    });
}

// NaN compares false with every bound, so a check that just rejects values too small or too large
// would let it through. The last row overflows to infinity in the multiplication, not in the
// reading.
TEST(Round, GivesEmptyForInfinityAndNaN) {
    expectRoundings({
        {std::numeric_limits<double>::infinity(), none, none},
        {-std::numeric_limits<double>::infinity(), none, none},
        {std::numeric_limits<double>::quiet_NaN(), none, none},
        {TXT2NUM("1E308") * 10.0, none, none},
    });
}

// -32768 has no positive 16-bit counterpart, so its digits cannot come from negating it in 16
// bits.
TEST(Num2Txt, WritesTheSignPlaceThenTheDigits) {
    const struct {
        int16_t number;
        std::string text;
    } cases[] = {
        {0, " 0"},    {6, " 6"},         {10, " 10"},        {-1, "-1"},
        {-10, "-10"}, {32767, " 32767"}, {-32767, "-32767"}, {-32768, "-32768"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NUM2TXT(c.number), c.text) << "number " << c.number;
    }
}

TEST(Num2Txt, ReadsBackAsTheSameNumberForEvery16BitValue) {
    for (int32_t n = -32768; n <= 32767; ++n) {
        const auto number = static_cast<int16_t>(n);
        // The blank written before 0 and above must be skipped on reading. An empty result fails
        // too, being unequal to any number.
        ASSERT_EQ(ROUND16(TXT2NUM(NUM2TXT(number))), number) << "number " << n;
    }
}

TEST(Chrcode, GivesOneCharacterOfTheLow8Bits) {
    const struct {
        int16_t code;
        uint8_t character;
    } cases[] = {{0, 0}, {10, 10}, {13, 13}, {27, 27}, {65, 65}, {255, 255}, {256, 0}, {-1, 255}};
    for (const auto& c : cases) {
        const std::string text = CHRCODE(c.code);
        ASSERT_EQ(text.size(), 1u) << "code " << c.code;
        // char may be signed, and 255 would then compare as -1 without the cast.
        EXPECT_EQ(static_cast<uint8_t>(text[0]), c.character) << "code " << c.code;
    }
}

}  // namespace
}  // namespace console
