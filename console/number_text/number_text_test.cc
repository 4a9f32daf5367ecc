/*
 * Checks the conversions through tables of rows, which small helpers walk, printing the row's text
 * or number on a mismatch. Readings are compared as doubles; roundings are compared as optionals
 * of both widths, where empty means out of range. A text is rounded twice, once as read and once
 * through its double, and both paths must agree. Sweeps over the 16-bit range back up the tables.
 * No state passes between tests, so they can run in any order.
 */
#include "console/number_text/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

struct TextCase {
    std::string text;
    double number;
};

// Every expected number here is exactly what the text means, so the comparison is exact.
void expectExactReadings(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        // The comparison converts the TextNumber to a double implicitly. EXPECT_EQ goes on after a
        // mismatch, so one run reports every wrong row.
        EXPECT_EQ(TXT2NUM(c.text), c.number) << "text \"" << c.text << "\"";
    }
}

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

// A second point, sign or exponent letter ends the number. The text with a zero byte is split into
// two literals because "\02" would be one octal escape, and its length 3 is passed because the
// string would otherwise end at the zero byte.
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

// &HFFFF reads as 65535 - 65536 = -1, whereas &H10000 stays 65536. After the "&" blanks are no
// longer passed over, and a sign before it starts the decimal form, which finds no digits and
// gives 0.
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

TEST(Txt2Num, SaturatesAnOverlongAmpersandNumber) {
    EXPECT_EQ(TXT2NUM("&H" + std::string(40, 'F')),
              static_cast<double>(std::numeric_limits<uint64_t>::max()));
}

// Of 1 and 400 zeros, 19 digits are kept and 382 move into the exponent: 10^18 with 382 - 400 =
// -18, exactly 1. Zeros leading a fraction are not significant, so the other long text keeps the
// digit 1 with exponent -401 + 401 = 0.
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

constexpr std::nullopt_t none = std::nullopt;

void expectRoundings(const std::vector<RoundCase>& cases) {
    for (const RoundCase& c : cases) {
        EXPECT_EQ(ROUND16(c.number), c.rounded16) << "number " << c.number;
        EXPECT_EQ(ROUND32(c.number), c.rounded32) << "number " << c.number;
    }
}

// 0.49999999999999994 catches rounding by adding 0.5 and cutting the fraction: that sum is 1.0 as
// a double and would give 1 instead of 0.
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

// The lowest 32-bit value is written as a subtraction because 2147483648 does not fit a 32-bit
// int. 2^52 - 0.5 is the largest double that still has a fraction.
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

TEST(Round, GivesEmptyForInfinityAndNaN) {
    expectRoundings({
        {std::numeric_limits<double>::infinity(), none, none},
        {-std::numeric_limits<double>::infinity(), none, none},
        {std::numeric_limits<double>::quiet_NaN(), none, none},
        {TXT2NUM("1E308") * 10.0, none, none},
    });
}

struct TextRoundCase {
    std::string text;
    std::optional<int16_t> rounded16;
    std::optional<int32_t> rounded32;
};

// A number read from a text rounds in integer arithmetic; each row also holds for the rounding
// of its double, which is what the integer path must give.
void expectTextRoundings(const std::vector<TextRoundCase>& cases) {
    for (const TextRoundCase& c : cases) {
        const TextNumber number = TXT2NUM(c.text);
        const double asDouble = number;
        // A TextNumber matches this overload exactly, so it is taken before the conversion to
        // double; asDouble below takes the double one. Both are held to the same expected value,
        // so a failure names the path that is off.
        EXPECT_EQ(ROUND16(number), c.rounded16) << "text \"" << c.text << "\"";
        EXPECT_EQ(ROUND32(number), c.rounded32) << "text \"" << c.text << "\"";
        EXPECT_EQ(ROUND16(asDouble), c.rounded16) << "double of \"" << c.text << "\"";
        EXPECT_EQ(ROUND32(asDouble), c.rounded32) << "double of \"" << c.text << "\"";
    }
}

// 4294967296 is 2^32, whose low 32 bits are zero: cutting to 32 bits before the range check would
// give 0. 18446744073709551615 has 20 digits, so it is kept as 1844674407370955161 with exponent
// 1.
TEST(RoundText, GoesToTheNearestAndHalvesToEvenAtTheLimits) {
    expectTextRoundings({
        {"0", 0, 0},
        {"", 0, 0},
        {"-0", 0, 0},
        {"0.5", 0, 0},
        {"1.5", 2, 2},
        {"2.5", 2, 2},
        {"-2.5", -2, -2},
        {"3.5", 4, 4},
        {"0.49", 0, 0},
        {"0.51", 1, 1},
        {"-0.51", -1, -1},
        {"32767.4", 32767, 32767},
        {"32767.5", none, 32768},
        {"-32768.5", -32768, -32768},
        {"-32768.51", none, -32769},
        {"32768", none, 32768},
        {"2147483646.5", none, 2147483646},
        {"2147483647.5", none, none},
        {"-2147483648.5", none, -2147483647 - 1},
        {"-2147483648.6", none, none},
        {"4294967296", none, none},
        {"-4294967296.4", none, none},
        {"18446744073709551615", none, none},
    });
}

// Digits past what a double keeps: the text's double is the half itself, which goes to even.
TEST(RoundText, RoundsTheDoubleNotTheDigitsNearAHalf) {
    // Doubles near 2.5 lie about 4.4E-16 apart, so an excess of 1E-17 vanishes and the result is
    // 2. Near 32767 they lie about 3.6E-12 apart, so 1E-14 below the half reads as 32767.5, which
    // goes to 32768 and leaves 16 bits.
    expectTextRoundings({
        {"2.50000000000000001", 2, 2},
        {"0.5000000000000000001", 0, 0},
        {"3.49999999999999999", 4, 4},
        {"1.49999999999999999", 2, 2},
        {"32767.49999999999999", none, 32768},
        {"-32768.50000000000001", -32768, -32768},
        {"2147483646.50000001", none, 2147483646},
        {"2147483647.49999999", none, none},
        {"-2147483648.50000001", none, -2147483647 - 1},
        // Only 19 significant digits are kept; later ones before the point only move it, those
        // after it are dropped.
        {"2.5000000000000000000001", 2, 2},
        {"250000000000000000000001E-23", 2, 2},
    });
}

// 19 significant digits are first rounded to a double's 53 bits, then divided: the quotient
// of that double can land on a half (or off it) where the digits themselves do not.
TEST(RoundText, RoundsTheDigitsToADoubleBeforeTheyAreScaled) {
    // "15133.499999999999016" keeps the digits 1513349999999999901. Doubles of that size lie 256
    // apart, so the digits move up onto the half, which goes to the even 15134.
    // "45647.499999999997351" goes the other way: its kept digits lie 265 below the half with
    // doubles 512 apart, so they move to 512 below, and the quotient stays under 45647.5.
    expectTextRoundings({
        {"15133.499999999999016", 15134, 15134},  // digits 1513350000000000000: 15133.5
        {"28071.499999999998092", 28072, 28072},
        {"59902.500000000004975", none, 59902},  // digits 5990250000000000000: 59902.5
        {"26012.500000000002476", 26012, 26012},
        {"45647.499999999997351", none, 45647},
        {"38632.500000000002738", none, 38633},
    });
}

// The point and the exponent add up: "3.27675E4" is 327675 with 4 - 5 = -1, so 32767.5. Nineteen
// nines are the largest digits kept; as a double they become 10^19, which gives 1 at E-19 and 0.1,
// hence 0, at E-20.
TEST(RoundText, ScalesByExponentsAndLongRunsOfZeros) {
    expectTextRoundings({
        {"25E-1", 2, 2},
        {"35E-1", 4, 4},
        {"15d-1", 2, 2},
        {"1E4", 10000, 10000},
        {"3.2767E4", 32767, 32767},
        {"3.27675E4", none, 32768},
        {"-3.27685E4", -32768, -32768},
        {"2.147483647E9", none, 2147483647},
        {"2.1474836475E9", none, none},
        {"1E9", none, 1000000000},
        {"1E10", none, none},
        {"0.00001E10", none, 100000},
        {"1E-400", 0, 0},
        {"1E99999", none, none},
        {"-1E400", none, none},
        {"0E99999", 0, 0},
        {"5E-20", 0, 0},
        {"9999999999999999999E-19", 1, 1},
        {"9999999999999999999E-20", 0, 0},
        {"0." + std::string(400, '0') + "25E401", 2, 2},
        {"25" + std::string(400, '0') + "E-401", 2, 2},
        {"3" + std::string(30, '0') + "E-30", 3, 3},
    });
}

// &H80000000 is above FFFF, so it stays 2147483648, one more than 32 bits signed can hold, and
// gives empty.
TEST(RoundText, ReadsTheAmpersandFormsAsWholeNumbers) {
    expectTextRoundings({
        {"&H7FFF", 32767, 32767},
        {"&H8000", -32768, -32768},
        {"&HFFFF", -1, -1},
        {"&H10000", none, 65536},
        {"&H7FFFFFFF", none, 2147483647},
        {"&H80000000", none, none},
        {"&O77777", 32767, 32767},
        {"&O100000", -32768, -32768},
        {"&17", 15, 15},
        {"&H" + std::string(40, 'F'), none, none},
    });
}

TEST(RoundText, PassesOverBlanksBetweenDigits) {
    expectTextRoundings({
        {"3 2 7 6 7 . 5", none, 32768},
        {"- 3 2 7 6 8 . 5", -32768, -32768},
        {" 2 . 5", 2, 2},
        {"2 5 E - 1", 2, 2},
        {"\t1\r\n5 . 5", 16, 16},
    });
}

// Every text below has its double near a half: the two roundings must agree on all of them.
TEST(RoundText, AgreesWithTheDoubleAroundEveryHalfOf16Bits) {
    const std::vector<std::string> tails = {".5", ".49999999999999", ".50000000000001",
                                            ".4999999999999999999", ".5000000000000000001"};
    // The range goes one past each 16-bit end, so values that do not fit are met too. A tail moves
    // a negative number away from zero: -3 with ".5" is -3.5.
    for (int32_t whole = -32769; whole <= 32768; ++whole) {
        for (const std::string& tail : tails) {
            const std::string text = std::to_string(whole) + tail;
            const TextNumber number = TXT2NUM(text);
            // The cast picks the double overload; without it both sides would take the same path.
            // ASSERT_EQ ends the test at the first of the 327690 texts that fails.
            ASSERT_EQ(ROUND16(number), ROUND16(static_cast<double>(number))) << text;
            ASSERT_EQ(ROUND32(number), ROUND32(static_cast<double>(number))) << text;
        }
    }
}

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
    // The counter has 32 bits because a 16-bit one could not pass 32767 and the loop would not
    // end.
    for (int32_t n = -32768; n <= 32767; ++n) {
        const auto number = static_cast<int16_t>(n);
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
        // Checked first, since text[0] below needs a character: code 0 must give a text of one
        // zero byte, not an empty one.
        ASSERT_EQ(text.size(), 1u) << "code " << c.code;
        EXPECT_EQ(static_cast<uint8_t>(text[0]), c.character) << "code " << c.code;
    }
}

}  // namespace
}  // namespace console
