/*
 * Checks the splitter through its two outcomes. A split replaces the caller's array with an empty
 * element 0 followed by the fields from index 1, so the array is one longer than the count. A
 * refused split sets the count to 0 and leaves the array alone. Tests therefore start mostly from
 * an array with old content, which must be gone after a split and intact after a refusal.
 */
#include "text_time/field_split.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace text_time {
namespace {

// What the caller's array holds before a split; a split discards all of it.
const std::vector<std::string> callersArray = {"left", "over", "from", "before"};

struct SplitCase {
    std::string text;
    std::string delimiter;
    int16_t mode;
    std::vector<std::string> fields;  // fields 1 to count
};

// The size assertions come before the loop because it indexes the expected fields by the size of
// the result. A failed assertion returns from this helper, so the rows after it are not run.
void expectSplits(const std::vector<SplitCase>& cases) {
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\" delimiter \"" << c.delimiter
                                        << "\" mode " << c.mode);
        const std::string text = c.text;
        const std::string delimiter = c.delimiter;
        std::vector<std::string> fields = callersArray;
        int16_t count = -1;
        PARSDLIM(text, delimiter, fields, count, c.mode);
        ASSERT_EQ(count, static_cast<int16_t>(c.fields.size()));
        ASSERT_EQ(fields.size(), c.fields.size() + 1U);
        EXPECT_EQ(fields[0], "");
        for (std::size_t index = 1; index < fields.size(); ++index) {
            EXPECT_EQ(fields[index], c.fields[index - 1]) << "field " << index;
        }
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(delimiter, c.delimiter);
    }
}

// The same clock text gives three fields at ":" but a single one at a space, since a delimiter
// that does not occur leaves the whole text as field 1.
TEST(Parsdlim, SplitsWordListsAndClockTexts) {
    expectSplits({
        {"00:00:00 03:30:10 12:00:05", " ", 3, {"00:00:00", "03:30:10", "12:00:05"}},
        {"12:00:05", ":", 3, {"12", "00", "05"}},
        {"12:00:05", ":", 0, {"12", "00", "05"}},
        {"12:00:05", " ", 3, {"12:00:05"}},
        {"aXbxc", "x", 0, {"aXb", "c"}},
        {"a\xff"
         "b",
         "\xff",
         0,
         {"a", "b"}},
    });
}

// The count is the number of delimiters plus one, so ":12::05:" with four colons gives five
// fields, three of them empty.
TEST(Parsdlim, GivesEmptyFieldsForAdjacentLeadingAndTrailingDelimiters) {
    expectSplits({
        {":12::05:", ":", 3, {"", "12", "", "05", ""}},
        {"::", ":", 0, {"", "", ""}},
        {":", ":", 3, {"", ""}},
        {"ab  cd", " ", 0, {"ab", "", "cd"}},
        {"ab  cd", " ", 3, {"ab", "", "cd"}},
    });
}

// Trimming runs on each field after the cut, so blanks beside an inner delimiter go as well. Modes
// 4 and 256 are not zero but carry neither trim bit, so the fields stay whole; -1 has both bits
// set and trims like 3.
TEST(Parsdlim, ModeTrimsEachFieldAsItsBitsAsk) {
    expectSplits({
        {" 12 ", ":", 3, {"12"}},
        {" 12 ", ":", 1, {"12 "}},
        {" 12 ", ":", 2, {" 12"}},
        {" 12 ", ":", 0, {" 12 "}},
        {" 12 ", ":", 4, {" 12 "}},
        {" 12 ", ":", 256, {" 12 "}},
        {" 12 ", ":", 5, {"12 "}},
        {" 12 ", ":", 6, {" 12"}},
        {" 12 ", ":", -1, {"12"}},
        {" \t:\t \t", ":", 3, {"", ""}},
        {" a :\tb\x01: c", ":", 3, {"a", "b", "c"}},
        {"\x80 : \xff", ":", 3, {"\x80", "\xff"}},
        {" abc\t", ":", 3, {"abc"}},
        {" abc\t", ":", 0, {" abc\t"}},
    });
}

// Unlike FIELDPOS, which uses the first character of a longer delimiter, the splitter refuses "::"
// and ": " outright. The count starts at 9 so that the 0 has to come from the call.
TEST(Parsdlim, SplitsNothingForEmptyTextOrDelimiterNotOneCharacter) {
    struct RefusedCase {
        std::string text;
        std::string delimiter;
    };
    const std::vector<RefusedCase> cases = {
        {"", ":"}, {"", ""}, {"a:b", ""}, {"a:b", "::"}, {"a:b", ": "}, {"a b", " :"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "text \"" << c.text << "\" delimiter \"" << c.delimiter << "\"");
        std::vector<std::string> fields = callersArray;
        int16_t count = 9;
        PARSDLIM(c.text, c.delimiter, fields, count, 3);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(fields, callersArray);
    }
}

// FIELDPOS reaches only 256 fields; the splitter still gives every field of a longer text as
// its own rather than repeating fields 1 on.
TEST(Parsdlim, FieldsAbove256AreEachTheirOwn) {
    // Each field's text is its own number, so a repeated field shows at once: located by 8-bit
    // number, fields 257 and 513 would both read "1".
    std::string text = "1";
    for (int field = 2; field <= 600; ++field) {
        text += "," + std::to_string(field);
    }
    std::vector<std::string> fields;
    int16_t count = 0;
    PARSDLIM(text, ",", fields, count, 3);
    ASSERT_EQ(count, 600);
    ASSERT_EQ(fields.size(), 601U);
    for (int index = 1; index <= 600; ++index) {
        EXPECT_EQ(fields[static_cast<std::size_t>(index)], std::to_string(index))
            << "element " << index;
    }
}

TEST(Parsdlim, SplitsTheLongestTextsWithinASixteenBitCount) {
    std::vector<std::string> fields = callersArray;
    int16_t count = 0;
    PARSDLIM(std::string(32767, 'a'), ":", fields, count, 0);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(fields.size(), 2U);
    EXPECT_EQ(fields[1], std::string(32767, 'a'));

    // 32766 delimiters make 32767 fields, the largest count allowed, and with element 0 the array
    // has 32768 elements.
    PARSDLIM(std::string(32766, ':'), ":", fields, count, 3);
    ASSERT_EQ(count, 32767);
    ASSERT_EQ(fields.size(), 32768U);
    // An assertion rather than an expectation, so that a fault stops at the first wrong field
    // instead of reporting thousands.
    for (const std::string& field : fields) {
        ASSERT_EQ(field, "");
    }
}

// One delimiter more than the longest accepted case: 32767 of them would make 32768 fields.
TEST(Parsdlim, MoreFieldsThanASixteenBitCountSplitsNothing) {
    std::vector<std::string> fields = callersArray;
    int16_t count = 9;
    PARSDLIM(std::string(32767, ':'), ":", fields, count, 3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(fields, callersArray);
}

}  // namespace
}  // namespace text_time
