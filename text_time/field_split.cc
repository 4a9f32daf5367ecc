#include "text_time/field_split.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "text_time/field_scan.h"

namespace text_time {
namespace {

constexpr int32_t largestCount = 32767;

// Occurrences of the delimiter plus one, learned from what STRIPCHR keeps of a copy. A text of
// 32767 delimiters has 32768 fields, one more than a 16-bit count holds.
int32_t fieldCount(const std::string& text, const std::string& delimiter) {
    std::string counting = text;
    int16_t kept = 0;
    STRIPCHR(counting, delimiter, kept);
    return static_cast<int32_t>(text.size()) - static_cast<int32_t>(kept) + 1;
}

// Fields are cut in one walk along the text, each from just behind the previous delimiter, so
// that every field of a long text is its own: locating them by an 8-bit field number would hand
// field 257 the text of field 1.
std::string nextField(const std::string& text, char delimiter, std::size_t& from) {
    const std::size_t end = std::min(text.find(delimiter, from), text.size());
    std::string field = text.substr(from, end - from);
    from = end + 1;
    return field;
}

std::string trimmed(const std::string& field, int16_t mode) {
    std::string working = field;
    int16_t newLength = 0;
    TRIMLOW(working, mode, newLength);
    working.resize(static_cast<std::size_t>(newLength));
    return working;
}

}  // namespace

void PARSDLIM(const std::string& text, const std::string& delimiter,
              std::vector<std::string>& fields, int16_t& count, int16_t mode) {
    if (text.empty() || delimiter.size() != 1) {
        count = 0;
        return;
    }
    const int32_t total = fieldCount(text, delimiter);
    if (total > largestCount) {
        count = 0;
        return;
    }
    count = static_cast<int16_t>(total);
    const int32_t limit = count;
    fields.assign(static_cast<std::size_t>(limit) + 1U, std::string());
    std::size_t from = 0;
    for (int32_t index = 1; index <= limit; ++index) {
        std::string field = nextField(text, delimiter[0], from);
        if (mode != 0) {
            field = trimmed(field, mode);
        }
        fields[static_cast<std::size_t>(index)] = std::move(field);
    }
}

}  // namespace text_time
