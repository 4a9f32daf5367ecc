// PARSDLIM and the field scanning beneath it (FIELDPOS, STRIPCHR, TRIMLOW) on arbitrary texts,
// delimiters and modes, against a plain reference split.
//
// Input: byte 0 is the mode (sign-extended), byte 1 picks the delimiter's length (0, 1 or 2),
// byte 2 is the delimiter character, the rest is the text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "text_time/field_scan.h"
#include "text_time/field_split.h"

namespace {

// An empty field has length 0; one that follows a closing delimiter starts just past the text's
// last character.
struct Field {
    int32_t start;  // 1-based
    int32_t length;
};

// Every field of the text at the delimiter character, in order.
std::vector<Field> referenceFields(const std::string& text, char delimiter) {
    // A text with n delimiters gives n + 1 fields, so the list is never empty: "A,,B" at a comma
    // gives {1,1}, {3,0} and {4,1}, and an empty text gives {1,0}.
    std::vector<Field> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(delimiter, from), text.size());
        fields.push_back({static_cast<int32_t>(from) + 1, static_cast<int32_t>(end - from)});
        // Only a failed search ends at the text's size, as a delimiter found lies before it. A
        // delimiter in last place therefore takes one more turn, which adds the empty field after
        // it.
        if (end == text.size()) {
            return fields;
        }
        from = end + 1;
    }
}

// Bit 1 of the mode trims the end and bit 0 the start; the other bits change nothing. Mode -2 has
// bit 0 clear and so trims the end alone, while -1 trims both.
std::string referenceTrim(std::string field, int16_t mode) {
    const auto bits = static_cast<uint16_t>(mode);
    if ((bits & 2U) != 0) {
        while (!field.empty() && fuzz::isLowCharacter(field.back())) {
            field.pop_back();
        }
    }
    if ((bits & 1U) != 0) {
        const auto first = std::find_if_not(field.begin(), field.end(), fuzz::isLowCharacter);
        field.erase(field.begin(), first);
    }
    return field;
}

// Only the low eight bits of the number count, and zero stands for 256: 257 becomes 1, 0 becomes
// 256 and -1 becomes 255.
int32_t reducedFieldNumber(int16_t fieldNumber) {
    const int32_t lowByte = static_cast<uint16_t>(fieldNumber) & 0xFF;
    return lowByte == 0 ? 256 : lowByte;
}

void checkFieldPosition(const std::string& text, const std::string& delimiter,
                        const std::vector<Field>& fields, int16_t fieldNumber) {
    // No valid start or length is negative, so this value shows whether FIELDPOS wrote to its
    // result.
    constexpr int32_t untouched = -12345;
    int32_t start = untouched;
    int32_t length = untouched;
    text_time::FIELDPOS(text, delimiter, fieldNumber, start, length);
    if (delimiter.empty()) {
        FUZZ_REQUIRE(length == -1 && start == untouched);
        return;
    }
    const auto size = static_cast<int32_t>(text.size());
    FUZZ_REQUIRE(start >= 1 && start <= size + 1);
    FUZZ_REQUIRE(length >= 0 && length <= size && start + length - 1 <= size);
    const auto wanted = static_cast<std::size_t>(reducedFieldNumber(fieldNumber));
    if (text.empty()) {
        FUZZ_REQUIRE(start == 1 && length == 0);
    } else if (wanted <= fields.size()) {
        FUZZ_REQUIRE(start == fields[wanted - 1].start && length == fields[wanted - 1].length);
    } else {
        // A field past the last is reported as an empty one just behind the text.
        FUZZ_REQUIRE(start == size + 1 && length == 0);
    }
}

void checkFieldPositions(const std::string& text, const std::string& delimiter) {
    // FIELDPOS is held to the first character of a two-character delimiter. With an empty
    // delimiter the zero byte only fills the place, since checkFieldPosition returns before it
    // looks at the fields.
    const char separator = delimiter.empty() ? '\0' : delimiter[0];
    const std::vector<Field> fields = referenceFields(text, separator);
    // Each call scans the text afresh: the first fields, both sides of the 8-bit wrap, the last.
    const int firstFields = std::min(static_cast<int>(fields.size()) + 2, 40);
    for (int k = -2; k <= firstFields; ++k) {
        checkFieldPosition(text, delimiter, fields, static_cast<int16_t>(k));
    }
    // These reduce to fields 255, 256, 1, 256, 255 and 256.
    for (const int k : {255, 256, 257, 512, 32767, -32768}) {
        checkFieldPosition(text, delimiter, fields, static_cast<int16_t>(k));
    }
    // A text of 32767 delimiters has 32768 fields, which would turn negative as an int16_t without
    // this limit.
    const auto last = static_cast<int16_t>(std::min<std::size_t>(fields.size(), 32767));
    checkFieldPosition(text, delimiter, fields, last);
}

// The kept characters move to the front in their order, and the places behind them hold what the
// text had there: "A:B:" stripped of ":" gives a count of 2 and "ABB:".
void checkStrip(const std::string& text, const std::string& set) {
    std::string working = text;
    int16_t kept = -1;
    text_time::STRIPCHR(working, set, kept);
    FUZZ_REQUIRE(working.size() == text.size());
    std::string expected;
    for (const char c : text) {
        if (set.find(c) == std::string::npos) {
            expected += c;
        }
    }
    FUZZ_REQUIRE(kept >= 0 && static_cast<std::size_t>(kept) == expected.size());
    FUZZ_REQUIRE(working.compare(0, expected.size(), expected) == 0);
    FUZZ_REQUIRE(working.compare(expected.size(), std::string::npos, text, expected.size()) == 0);
}

// The trimmed text is reported through its length while the string keeps its size; what lies
// behind that length is checked only when neither trim bit is set.
void checkTrim(const std::string& text, int16_t mode) {
    std::string working = text;
    int16_t newLength = -1;
    text_time::TRIMLOW(working, mode, newLength);
    FUZZ_REQUIRE(working.size() == text.size());
    const std::string expected = referenceTrim(text, mode);
    FUZZ_REQUIRE(newLength >= 0 && static_cast<std::size_t>(newLength) == expected.size());
    FUZZ_REQUIRE(working.compare(0, expected.size(), expected) == 0);
    if ((static_cast<uint16_t>(mode) & 3U) == 0) {
        FUZZ_REQUIRE(working == text);
    }
}

void checkSplit(const std::string& text, const std::string& delimiter, int16_t mode) {
    const std::string textBefore = text;
    const std::string delimiterBefore = delimiter;
    // Known contents that a refused split must leave as they are.
    const std::vector<std::string> callersArray{"left", "as", "it", "was"};
    std::vector<std::string> fields = callersArray;
    int16_t count = -1;
    text_time::PARSDLIM(text, delimiter, fields, count, mode);
    FUZZ_REQUIRE(text == textBefore && delimiter == delimiterBefore);

    // Unlike FIELDPOS, PARSDLIM is expected to refuse a two-character delimiter and an empty text.
    const bool splits = !text.empty() && delimiter.size() == 1;
    const std::vector<Field> expected =
        splits ? referenceFields(text, delimiter[0]) : std::vector<Field>{};
    // The count is an int16_t, so 32768 fields are refused as a whole and not cut short.
    if (!splits || expected.size() > 32767) {
        FUZZ_REQUIRE(count == 0 && fields == callersArray);
        return;
    }
    FUZZ_REQUIRE(count >= 1 && static_cast<std::size_t>(count) == expected.size());
    // Element 0 stays empty so that fields count from 1: "A,B" gives three elements.
    FUZZ_REQUIRE(fields.size() == expected.size() + 1 && fields[0].empty());
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const Field& field = expected[i - 1];
        const std::string cut = text.substr(static_cast<std::size_t>(field.start - 1),
                                            static_cast<std::size_t>(field.length));
        FUZZ_REQUIRE(fields[i] == (mode == 0 ? cut : referenceTrim(cut, mode)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3 || size - 3 > fuzz::maxTextLength) {
        return 0;
    }
    const auto mode = static_cast<int16_t>(static_cast<int8_t>(data[0]));
    const auto delimiterLength = static_cast<std::size_t>(data[1] % 3);
    // For a delimiter byte X the lengths 0, 1 and 2 give "", "X" and "X:".
    const std::string delimiter =
        std::string(1, static_cast<char>(data[2])).append(":").substr(0, delimiterLength);
    const std::string text = fuzz::textOf(data + 3, size - 3);

    checkFieldPositions(text, delimiter);
    checkStrip(text, delimiter);
    checkTrim(text, mode);
    checkSplit(text, delimiter, mode);
    return 0;
}
