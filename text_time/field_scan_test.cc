/*
 * Checks the three scanning routines against tables of cases, both for the numbers they report and
 * for the bytes they leave in the text. Most tests hand their rows to a loop that calls the
 * routine once per row and labels a failure with that row's inputs. Strip and trim rows state the
 * whole buffer afterwards, because those routines keep the text's length and leave old bytes
 * behind the kept ones.
 */
#include "text_time/field_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace text_time {
namespace {

// A start value no routine ever gives, so a start left unwritten shows.
constexpr int32_t untouchedStart = -7;

struct FieldCase {
    std::string text;
    std::string delimiter;
    int16_t fieldNumber;
    int32_t start;
    int32_t length;
};

// Start and length both begin at the marker value, so a row passes only if the call wrote both,
// unless the row itself expects the marker.
void expectFields(const std::vector<FieldCase>& cases) {
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\" delimiter \"" << c.delimiter
                                        << "\" field " << c.fieldNumber);
        int32_t start = untouchedStart;
        int32_t length = untouchedStart;
        FIELDPOS(c.text, c.delimiter, c.fieldNumber, start, length);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(length, c.length);
    }
}

// n copies of "a" joined by ",": field j starts at 2j - 1 and is one character long.
std::string oneCharacterFields(int count) {
    std::string text = "a";
    for (int field = 2; field <= count; ++field) {
        text += ",a";
    }
    return text;
}

// The clock text has 8 characters and 3 fields, so field 4, field 255 and field 0 (read as 256)
// all lie past the end and give start 9, length 0.
TEST(Fieldpos, LocatesFieldsOfClockTextsAndWordLists) {
    expectFields({
        {"03:30:10", ":", 1, 1, 2},
        {"03:30:10", ":", 2, 4, 2},
        {"03:30:10", ":", 3, 7, 2},
        {"03:30:10", ":", 4, 9, 0},
        {"03:30:10", ":", 0, 9, 0},
        {"03:30:10", ":", 255, 9, 0},
        {"00:00:00 03:30:10 12:00:05", " ", 1, 1, 8},
        {"00:00:00 03:30:10 12:00:05", " ", 2, 10, 8},
        {"00:00:00 03:30:10 12:00:05", " ", 3, 19, 8},
        {"00:00:00 03:30:10 12:00:05", " ", 4, 27, 0},
        {"abc", ":", 1, 1, 3},
        {"abc", ":", 2, 4, 0},
    });
}

// A trailing delimiter opens one more, empty field: "ab:" has field 2 at 4. An absent field gives
// the same answer, so for ":" fields 2 and 3 both come back as start 2, length 0, and the result
// alone cannot tell an empty last field from a missing one.
TEST(Fieldpos, GivesEmptyFieldsAtAdjacentLeadingAndTrailingDelimiters) {
    expectFields({
        {"a::b", ":", 1, 1, 1},
        {"a::b", ":", 2, 3, 0},
        {"a::b", ":", 3, 4, 1},
        {"a::b", ":", 4, 5, 0},
        {":a", ":", 1, 1, 0},
        {":a", ":", 2, 2, 1},
        {"ab:", ":", 1, 1, 2},
        {"ab:", ":", 2, 4, 0},
        {":", ":", 1, 1, 0},
        {":", ":", 2, 2, 0},
        {":", ":", 3, 2, 0},
    });
}

// Texts holding a zero byte are built with an explicit length, since a plain literal would end at
// that byte. The literal with \xff is broken in two because the hex escape would otherwise take
// the following "b" as another digit.
TEST(Fieldpos, ComparesBytesExactlyAndUsesOnlyTheDelimitersFirstCharacter) {
    expectFields({
        {"aXbxc", "x", 1, 1, 3},
        {"aXbxc", "x", 2, 5, 1},
        {"a:b-c", ":-", 1, 1, 1},
        {"a:b-c", ":-", 2, 3, 3},
        {"a:b-c", "-:", 1, 1, 3},
        {std::string("a\0b", 3), std::string("\0", 1), 2, 3, 1},
        {"a\xff"
         "b",
         "\xff", 2, 3, 1},
    });
}

// 258 is 0102 hexadecimal, so it finds field 2, and 513 is 0201, field 1. The low byte of -32768
// and of 256 is 0, which asks for field 256 and falls past the end.
TEST(Fieldpos, CountsOnlyTheLowEightBitsOfTheFieldNumber) {
    expectFields({
        {"03:30:10", ":", 258, 4, 2},
        {"03:30:10", ":", 513, 1, 2},
        {"03:30:10", ":", -253, 7, 2},  // FF03 hexadecimal: field 3
        {"03:30:10", ":", -255, 1, 2},  // FF01: field 1
        {"03:30:10", ":", -1, 9, 0},    // field 255
        {"03:30:10", ":", -32768, 9, 0},
        {"03:30:10", ":", 256, 9, 0},
    });
}

// The text has 300 fields, but numbers above 256 come round again: 300 - 256 = 44, and field 44
// starts at 2 * 44 - 1 = 87. Fields 257 to 300 therefore cannot be located by number.
TEST(Fieldpos, ReachesAtMost256FieldsAndWrapsBeyond) {
    const std::string text = oneCharacterFields(300);
    expectFields({
        {text, ",", 255, 509, 1},
        {text, ",", 256, 511, 1},
        {text, ",", 0, 511, 1},
        {text, ",", 512, 511, 1},
        {text, ",", 257, 1, 1},
        {text, ",", 300, 87, 1},
        {text, ",", -1, 509, 1},
    });
}

// The empty text is answered before the field number is looked at, so even field 1 and field 256
// give the same result.
TEST(Fieldpos, EmptyTextGivesStartOneLengthZeroForEveryFieldNumber) {
    std::vector<FieldCase> cases;
    for (const int fieldNumber : {0, 1, 2, 255, 256, -1, 32767, -32768}) {
        cases.push_back({"", ":", static_cast<int16_t>(fieldNumber), 1, 0});
    }
    cases.push_back({"", "::", 3, 1, 0});
    expectFields(cases);
}

// The delimiter is tested before the text, so an empty text with an empty delimiter gives length
// -1 too, not the start 1, length 0 of an empty text.
TEST(Fieldpos, EmptyDelimiterGivesLengthMinusOneAndLeavesStart) {
    for (const std::string text : {"a:b", "", "abc"}) {
        SCOPED_TRACE(testing::Message() << "text \"" << text << "\"");
        int32_t start = 42;
        int32_t length = 5;
        FIELDPOS(text, "", 1, start, length);
        EXPECT_EQ(start, 42);
        EXPECT_EQ(length, -1);
    }
}

// With 32766 letters and a final delimiter, field 2 starts at 32767 + 1 = 32768, one more than a
// signed 16-bit value holds. Narrowing start to 16 bits would break these rows.
TEST(Fieldpos, PositionsOfTheLongestTextExceedSixteenBits) {
    const std::string endsInDelimiter = std::string(32766, 'a') + ":";
    const std::string noDelimiter(32767, 'a');
    const std::string allDelimiters(32767, ':');
    expectFields({
        {endsInDelimiter, ":", 1, 1, 32766},
        {endsInDelimiter, ":", 2, 32768, 0},
        {endsInDelimiter, ":", 3, 32768, 0},
        {noDelimiter, ":", 1, 1, 32767},
        {noDelimiter, ":", 2, 32768, 0},
        {allDelimiters, ":", 256, 256, 0},
    });
}

// The kept count tells how much of storage is meaningful; storage is the full text after the call,
// old tail included.
struct StripCase {
    std::string text;
    std::string set;
    int16_t kept;
    std::string storage;
};

// "12:00:05" keeps the six digits 120005 in places 1 to 6, while places 7 and 8 still hold the old
// "05", giving "12000505". With an empty set nothing moves and the kept count is the text's
// length.
TEST(Stripchr, MovesKeptCharactersToTheFrontAndLeavesTheRestBehind) {
    const std::vector<StripCase> cases = {
        {"a::b:", ":", 2, "ab:b:"},
        {"a::b", ":", 2, "ab:b"},
        {"12:00:05", ":", 6, "12000505"},
        {":::", ":", 0, ":::"},
        {"abc", ":", 3, "abc"},
        {"a b:c", ": ", 3, "abc:c"},
        {"a:b", "::", 2, "abb"},
        {"aAaA", "a", 2, "AAaA"},
        {std::string("a\0b", 3), std::string("\0", 1), 2, "abb"},
        {"\xff"
         "a\xff",
         "\xff", 1, "aa\xff"},
        {"a::b:", "", 5, "a::b:"},
        {"", ":", 0, ""},
        {"", "", 0, ""},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\" set \"" << c.set << "\"");
        std::string text = c.text;
        int16_t kept = -1;
        STRIPCHR(text, c.set, kept);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(text, c.storage);
    }
}

// 32767 is the largest length the signed 16-bit count can report. The second call reuses kept, so
// its 0 must have been written over the 32766 of the first.
TEST(Stripchr, CountsKeptCharactersOfTheLongestText) {
    std::string text = std::string(32766, 'a') + ":";
    int16_t kept = 0;
    STRIPCHR(text, ":", kept);
    EXPECT_EQ(kept, 32766);
    EXPECT_EQ(text.size(), 32767U);

    std::string delimiters(32767, ':');
    STRIPCHR(delimiters, ":", kept);
    EXPECT_EQ(kept, 0);
}

struct TrimCase {
    std::string text;
    int16_t mode;
    int16_t newLength;
    std::string storage;
};

// Compares the untouched tail as well as the new length, so a routine that shortened or cleared
// the text would fail here.
void expectTrims(const std::vector<TrimCase>& cases) {
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\" mode " << c.mode);
        std::string text = c.text;
        int16_t newLength = -1;
        TRIMLOW(text, c.mode, newLength);
        EXPECT_EQ(newLength, c.newLength);
        EXPECT_EQ(text, c.storage);
    }
}

// Mode 3 cuts the back first, leaving "  ab", then moves "ab" down two places; the old "ab" and
// the trailing spaces stay behind, hence "abab  " with length 2. Modes 4, 256 and -4 have neither
// low bit set and change nothing.
TEST(Trimlow, ModeBitsChooseTheEndsToTrim) {
    expectTrims({
        {"  ab  ", 1, 4, "ab    "},
        {"  ab  ", 2, 4, "  ab  "},
        {"  ab  ", 3, 2, "abab  "},
        {"  ab  ", 0, 6, "  ab  "},
        {"  ab  ", 4, 6, "  ab  "},
        {"  ab  ", 256, 6, "  ab  "},
        {"  ab  ", -4, 6, "  ab  "},  // FFFC hexadecimal: neither bit
        {"  ab  ", 257, 4, "ab    "},
        {"  ab  ", 5, 4, "ab    "},
        {"  ab  ", 6, 4, "  ab  "},
        {"  ab  ", -1, 2, "abab  "},
    });
}

// Code 33 ("!") is the lowest one kept. Codes from 128 up must compare as unsigned: as negative
// char values they would fall below 32 and be trimmed.
TEST(Trimlow, DropsCodesZeroToThirtyTwoOnly) {
    expectTrims({
        {"\tab\x01 ", 3, 2, "abb\x01 "},
        {std::string("\0ab\0", 4), 3, 2, std::string("abb\0", 4)},
        {" ! ", 3, 1, "!! "},
        {"\x1f\x7f\x20", 3, 1, "\x7f\x7f\x20"},
        {"\x80x\xff", 3, 3, "\x80x\xff"},
        {"\xa0\x21", 3, 2, "\xa0\x21"},
        {"ab", 3, 2, "ab"},
        {"a b", 3, 3, "a b"},
    });
}

// Trimming the front of an all-low text skips every character, so nothing is left to shift and the
// storage keeps its old content. Mode 0 trims neither end and reports the full length 3.
TEST(Trimlow, AllLowOrEmptyTextGivesZeroAndMovesNothing) {
    std::vector<TrimCase> cases;
    for (const int16_t mode : {int16_t{1}, int16_t{2}, int16_t{3}}) {
        cases.push_back({"   ", mode, 0, "   "});
        cases.push_back({"\t\n\r\x01", mode, 0, "\t\n\r\x01"});
        cases.push_back({"", mode, 0, ""});
    }
    cases.push_back({"", 0, 0, ""});
    cases.push_back({"   ", 0, 3, "   "});
    expectTrims(cases);
}

}  // namespace
}  // namespace text_time
