#include "text_time/field_scan.h"

#include <algorithm>
#include <cstddef>

namespace text_time {
namespace {

// Field numbers are 8-bit: the low byte counts, and a low byte of 0 stands for field 256.
int32_t reducedFieldNumber(int16_t fieldNumber) {
    const auto lowByte = static_cast<uint8_t>(static_cast<uint16_t>(fieldNumber));
    return lowByte == 0 ? 256 : static_cast<int32_t>(lowByte);
}

// Codes 0 to 32 are the control characters and the space; everything above, 127 and the
// 8-bit codes included, is kept.
bool isLow(char character) {
    return static_cast<unsigned char>(character) <= 32U;
}

bool inSet(char character, const std::string& set) {
    return std::find(set.begin(), set.end(), character) != set.end();
}

}  // namespace

void FIELDPOS(const std::string& text, const std::string& delimiter, int16_t fieldNumber,
              int32_t& start, int32_t& length) {
    if (delimiter.empty()) {
        length = -1;
        return;
    }
    const char separator = delimiter[0];
    const auto size = static_cast<int32_t>(text.size());
    if (size == 0) {
        start = 1;
        length = 0;
        return;
    }
    const int32_t wanted = reducedFieldNumber(fieldNumber);
    int32_t field = 1;
    int32_t fieldStart = 1;
    for (int32_t position = 1; position <= size; ++position) {
        if (text[static_cast<std::size_t>(position - 1)] != separator) {
            continue;
        }
        if (field == wanted) {
            start = fieldStart;
            length = position - fieldStart;
            return;
        }
        ++field;
        fieldStart = position + 1;
    }
    if (field == wanted) {
        start = fieldStart;
        length = size + 1 - fieldStart;
        return;
    }
    start = size + 1;
    length = 0;
}

void STRIPCHR(std::string& text, const std::string& set, int16_t& kept) {
    if (set.empty() || text.empty()) {
        kept = static_cast<int16_t>(text.size());
        return;
    }
    std::size_t written = 0;
    for (const char character : text) {
        if (!inSet(character, set)) {
            text[written] = character;
            ++written;
        }
    }
    kept = static_cast<int16_t>(written);
}

void TRIMLOW(std::string& text, int16_t mode, int16_t& newLength) {
    const auto modeBits = static_cast<uint16_t>(mode);
    const bool dropLeading = (modeBits & 1U) != 0;
    const bool dropTrailing = (modeBits & 2U) != 0;
    std::size_t size = text.size();
    if (size == 0 || (!dropLeading && !dropTrailing)) {
        newLength = static_cast<int16_t>(size);
        return;
    }
    if (dropTrailing) {
        while (size > 0 && isLow(text[size - 1])) {
            --size;
        }
    }
    if (dropLeading) {
        std::size_t first = 0;
        while (first < size && isLow(text[first])) {
            ++first;
        }
        // Shifting the kept characters down over the dropped ones: the ranges overlap, and a
        // copy from the lowest position up never reads a byte it has already overwritten.
        for (std::size_t from = first; from < size; ++from) {
            text[from - first] = text[from];
        }
        size -= first;
    }
    newLength = static_cast<int16_t>(size);
}

}  // namespace text_time
